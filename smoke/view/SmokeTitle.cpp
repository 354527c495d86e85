/*
 * Joins the stored title string with the profile and its marks; e.g. profile P1, current data, an
 * empty and unchanged derating and filter * give "<title> - P1 Component Filter = [ *] ".
 */
#include "smoke/view/SmokeTitle.h"

namespace corvant::smoke {

namespace {

constexpr UINT kSmokeTitleId = 403;

}  // namespace

CString SmokeTitle(const CString& profile, bool outOfDate, const CString& derating, const CString& filter,
                   bool deratingChanged) {
  CString title;
  title.LoadString(kSmokeTitleId);
  title += " - " + profile;
  if (outOfDate) title += "  ( out of date )";
  if (!derating.IsEmpty() || deratingChanged) title += "  [ " + derating + " ]";
  if (deratingChanged) title += " *";
  title += " Component Filter = [ " + filter + "] ";
  return title;
}

}  // namespace corvant::smoke
