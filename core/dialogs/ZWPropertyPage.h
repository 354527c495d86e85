#pragma once
// The framework's property page, the base of every page of the program's
// sheets. A page may name the size it wants its sheet to have; a wizard
// sheet that follows its pages (CZWPropertySheet) takes that size whenever
// the page becomes active.

#include "platform/mfc/PropertyPage.h"

class CZWPropertyPage : public CPropertyPage {
  DECLARE_DYNCREATE(CZWPropertyPage)

 public:
  // The size of the page description the pages are built with: the version
  // that ends with the activation-context handle.
  static constexpr DWORD kPageStructSize = 52;
  // What GetTemplateId answers for a page that names no template of its own.
  static constexpr UINT kNoTemplateId = 0xFFFF;

  CZWPropertyPage();
  CZWPropertyPage(UINT nIDTemplate, UINT nIDCaption);
  CZWPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption);

  // The base's activation, then the sheet is fitted to the preferred size
  // when it is a CZWPropertySheet; returns the base's answer.
  BOOL OnSetActive() override;
  // The page's dialog template id; each analysis page answers its own.
  virtual UINT GetTemplateId() const;

  // The preferred size from a rectangle: its width plus 5 % and its height
  // plus 17 %, each truncated toward zero.
  void SetPreferredSize(int left, int top, int right, int bottom);

  // The size the page asks its sheet for; 0 x 0 asks for nothing.
  int m_nPreferredWidth = 0;
  int m_nPreferredHeight = 0;

 protected:
  // Exchanges nothing; derived pages call it as their base.
  void DoDataExchange(CDataExchange* pDX) override;
};
