#pragma once
// What the profile settings sheet asks of each of its pages beside the
// property-page operations: Reset puts the page's settings back to their
// defaults, and Help shows the page's own help. An analysis that adds a page
// to the sheet (ProfileSettingsPages.h) derives the page from this as well.

class CSettingsPage {
 public:
  virtual ~CSettingsPage() = default;

  // Shows the defaults in the page's controls; the records change only when
  // the sheet ends with OK.
  virtual void RestoreDefaults() = 0;
  // The page's own help: true when the page showed it, else the sheet shows
  // the topic of the page's help id. A page that has none keeps this.
  virtual bool ShowPageHelp() { return false; }
};
