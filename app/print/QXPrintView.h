#pragma once
// A view that prints the active analysis window of its profile document:
// every printable view of that window, one after another, as one printout
// with one page numbering. Each page gets the analysis's title as header
// and the profile's path, the date and "Page n of m" as footer.
//
// The main frame's Print and Print Preview commands call, on the document's
// generic view:
//   pView->FilePrint();
//   pView->FilePrintPreview();

#include <QPrinter>
#include <functional>
#include <vector>

#include "app/print/PrintSections.h"
#include "platform/mfc/View.h"

class CQXProfileDocumentServices;

class CQXPrintView : public CView {
  DECLARE_DYNAMIC(CQXPrintView)

 public:
  // The print dialog, then the printout on the printer chosen.
  virtual void FilePrint();
  // The printout in the print preview, on the profile's page; the
  // preview's Page setup is the program's page setup, and the orientation
  // the preview was last given is the profile's.
  virtual void FilePrintPreview();

  // Prints the printout on the printer (a preview's printer for a preview);
  // returns the number of pages printed. Nothing is printed, and the
  // printer is left untouched, when no analysis window is active.
  UINT PrintTo(QPrinter& printer, BOOL bPreview);
  // The page run of a printout on a device context (a printer's, a
  // preview's, or one that records for a look at each page): every page of
  // the range in `info` is prepared and printed, `nextPage` called between
  // two pages. Returns the number of pages printed.
  UINT PrintPages(CDC& dc, CPrintInfo& info, const std::function<void()>& nextPage);

  CQXProfileDocumentServices* GetProfileDocument() const;
  const std::vector<corvant::app::QXPrintSection>& GetSections() const { return m_sections; }

 protected:
  CQXPrintView() = default;

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnDraw(CDC* pDC) override;
  // Puts the document's paper orientation on the printer, runs the print
  // dialog, and keeps the orientation chosen there.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  // The document's header and footer for the section and the printout's page.
  void SetPageHeaderFooter(const corvant::app::QXPrintSection& section, CPrintInfo* pInfo);

 private:
  // The section of the printout's page: the first whose pages reach it.
  UINT SectionOfPage(UINT nPage) const;
  // The pages of the sections before the section.
  UINT PagesBefore(UINT nSection) const;
  // Calls the step with the current and maximum page counted within the
  // section, then puts them back.
  template <typename Step>
  void InSection(UINT nSection, CPrintInfo* pInfo, Step step);

  std::vector<corvant::app::QXPrintSection> m_sections;
  UINT m_nCurrentSection = 0;
  bool m_bSectionBegun = false;
  UINT m_nTotalPages = 0;
  // The printer of the run under way; null between runs.
  QPrinter* m_pPrinter = nullptr;
};
