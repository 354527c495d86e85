/*
 * Prints the active analysis window's sections as one printout with one page numbering. FilePrint
 * and FilePrintPreview open a PrintRun whose renderer calls PrintTo, and PrintTo drives PrintPages
 * through the view hooks. OnBeginPrinting builds the sections and counts each one's pages.
 * OnPrepareDC maps a printout page to its section, ending the previous section's steps and
 * beginning the new section once, and OnPrint sets the header and footer and then prints the page.
 * InSection hands each section's steps page numbers counted from that section's start, then puts
 * the printout's own numbers back.
 */
#include "app/print/QXPrintView.h"

#include <algorithm>
#include <string>

#include "app/commands/PageSetup.h"
#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/print/PrintRun.h"
#include "app/print/ProfilePage.h"
#include "core/print/QXPrintInfo.h"
#include "model/QXOptimizerSettings.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/PainterDC.h"
#include "platform/mfc/Time.h"
#include "server/datamodel/PageSetupData.h"

IMPLEMENT_DYNAMIC(CQXPrintView, CView)

namespace {

using corvant::app::PrintRun;
using corvant::app::QXPrintSection;

// The printout's page numbers are 16-bit.
constexpr UINT kMaxPages = 0xFFFF;
// " [Next Run]" and " [Run #%d]".
constexpr UINT kNextRunId = 3747;
constexpr UINT kRunNumberId = 3748;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

UINT TitleId(WORD analysisBit) {
  switch (analysisBit) {
    case 1:
      return 400;
    case 2:
      return 403;
    case 4:
      return 402;
    case 8:
      return 401;
    case 16:
      return 405;
    default:
      return 0;
  }
}

// "  [Next Run] Engine: LSQ" or "  [Run #3] Engine: Random".
CString OptimizerRunText(CCorvantManager& manager) {
  CQXOptimizerSettings& settings = manager.GetOptimizerSettings();
  CString text(" ");
  // A run that is not historical is the next run, shown with the engine set now; a historical run
  // shows the selected run's number and the displayed engine.
  if (!manager.IsHistoricalRun(-1)) {
    text += LoadText(kNextRunId);
    text += " Engine: ";
    text += EngineDisplayName(settings.GetEngine());
  } else {
    // The text comes from the resources, which may be translated: its
    // number goes in by replacement, never as a format.
    std::string run = LoadText(kRunNumberId).str();
    const size_t slot = run.find("%d");
    // Only the first %d is replaced, and a text without one is used as loaded: for selected run 3,
    // " [Run #%d]" becomes " [Run #3]".
    if (slot != std::string::npos) run.replace(slot, 2, std::to_string(manager.GetSelectedRun()));
    text += run.c_str();
    text += " Engine: ";
    text += EngineDisplayName(settings.GetDisplayedEngine());
  }
  return text;
}

QPageLayout::Orientation OrientationOf(int orientation) {
  return orientation == CPageSetupData::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The profile's orientation on the printer, where it has one; else the
// printer's own stands.
void ShowPageOn(CQXProfileDocumentServices& document, QPrinter& printer) {
  if (const int orientation = document.GetPrintInfo().GetPaperOrientation())
    printer.setPageOrientation(OrientationOf(orientation));
}

// The orientation the printer was given (in the print dialog, in the
// preview) is the profile's from then on.
void KeepOrientationOf(CQXProfileDocumentServices& document, const QPrinter& printer) {
  // Starts from the profile's page, so the margins stay as they are and only the orientation can
  // differ; KeepPage does nothing when it does not differ.
  corvant::app::ProfilePage page = corvant::app::PageOf(document);
  page.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? CPageSetupData::kLandscape
                                                                                   : CPageSetupData::kPortrait;
  corvant::app::KeepPage(document, page);
}

CStringArray OneLine(const CString& text) {
  CStringArray lines;
  lines.Add(text);
  return lines;
}

}  // namespace

CQXProfileDocumentServices* CQXPrintView::GetProfileDocument() const {
  return dynamic_cast<CQXProfileDocumentServices*>(GetDocument());
}

void CQXPrintView::OnDraw(CDC*) {}

// OnPreparePrinting takes only the print information, so it reaches the printer through
// m_pPrinter; the pointer is cleared before the local printer goes out of scope, which keeps it
// null between runs.
void CQXPrintView::FilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  m_pPrinter = &printer;
  CPrintInfo info;
  const BOOL chosen = OnPreparePrinting(&info);
  m_pPrinter = nullptr;
  if (chosen) PrintTo(printer, FALSE);
}

void CQXPrintView::FilePrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  CQXProfileDocumentServices* document = GetProfileDocument();
  if (document) ShowPageOn(*document, printer);
  PrintRun preview(PrintRun::Kind::Preview, printer, [this](QPrinter& target) { PrintTo(target, TRUE); });
  if (document) {
    preview.SetPageSetup([document] {
      corvant::app::RunPageSetup(corvant::app::ApplicationPrinterSetup(), document, nullptr);
      // The preview shows the orientation that the page setup left on the profile, read back after
      // the page setup ran.
      return OrientationOf(corvant::app::PageOf(*document).orientation);
    });
  }
  // The result is not looked at: the orientation is kept whether the preview ended with OK or
  // Cancel.
  preview.DoModal();
  // The preview's own orientation buttons set the profile's page too.
  if (document) KeepOrientationOf(*document, printer);
}

BOOL CQXPrintView::OnPreparePrinting(CPrintInfo*) {
  if (!m_pPrinter) return FALSE;
  CQXProfileDocumentServices* document = GetProfileDocument();
  if (document) ShowPageOn(*document, *m_pPrinter);
  PrintRun dialog(PrintRun::Kind::Print, *m_pPrinter, [this](QPrinter& target) { PrintTo(target, FALSE); });
  // A cancelled dialog returns before the orientation is kept, so the profile's page stays as it
  // was.
  if (!dialog.DoModal()) return FALSE;
  if (document) KeepOrientationOf(*document, *m_pPrinter);
  return TRUE;
}

UINT CQXPrintView::PrintTo(QPrinter& printer, BOOL bPreview) {
  // Painting on a printer starts its first page: look before.
  if (corvant::app::BuildPrintSections(GetProfileDocument()).empty()) return 0;
  CPainterDC dc(&printer);
  CPrintInfo info;
  info.m_bPreview = bPreview;
  if (printer.printRange() == QPrinter::PageRange) {
    // Qt reports 0 for a bound that is not set; max makes the run start no lower than page 1.
    // Other print ranges leave info's page range as constructed.
    info.m_nFromPage = static_cast<UINT>(std::max(printer.fromPage(), 1));
    info.m_nToPage = static_cast<UINT>(std::max(printer.toPage(), 1));
  }
  // A new printer page starts only between two pages, because painting already stands on the first
  // page.
  return PrintPages(dc, info, [&printer] { printer.newPage(); });
}

UINT CQXPrintView::PrintPages(CDC& dc, CPrintInfo& info, const std::function<void()>& nextPage) {
  OnBeginPrinting(&dc, &info);
  UINT printed = 0;
  // The run stops at the smaller of the range's end and the page count that OnBeginPrinting set:
  // with from 2, to 10 and 6 pages, pages 2 to 6 print.
  const UINT last = std::min(info.GetToPage(), info.GetMaxPage());
  for (UINT page = info.GetFromPage(); page <= last; ++page) {
    info.m_nCurPage = page;
    info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info.m_rectDraw);
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    if (printed) nextPage();
    OnPrint(&dc, &info);
    ++printed;
  }
  OnEndPrinting(&dc, &info);
  return printed;
}

void CQXPrintView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnBeginPrinting(pDC, pInfo);
  m_sections = corvant::app::BuildPrintSections(GetProfileDocument());
  m_nCurrentSection = 0;
  m_bSectionBegun = false;
  // Each section's Begin sets the maximum page, so the count is zeroed here and read after each
  // Begin. End follows at once because this pass only counts pages; OnPrepareDC begins each
  // section again when printing reaches it.
  pInfo->SetMaxPage(0);
  UINT total = 0;
  for (QXPrintSection& section : m_sections) {
    section.steps->Begin(section.view, pDC, pInfo);
    section.pageCount = pInfo->GetMaxPage();
    section.steps->End(section.view, pDC, pInfo);
    total = std::min(kMaxPages, total + section.pageCount);
  }
  m_nTotalPages = total;
  pInfo->SetMaxPage(total);
}

UINT CQXPrintView::PagesBefore(UINT nSection) const {
  UINT pages = 0;
  for (UINT i = 0; i < nSection && i < m_sections.size(); ++i) pages += m_sections[i].pageCount;
  return pages;
}

UINT CQXPrintView::SectionOfPage(UINT nPage) const {
  UINT pages = 0;
  for (UINT i = 0; i < m_sections.size(); ++i) {
    pages += m_sections[i].pageCount;
    // Returns the first section whose running total reaches the page: with sections of 3 and 2
    // pages, page 3 falls in section 0 and page 4 in section 1. A page beyond all the sections
    // gives 0.
    if (pages >= nPage) return i;
  }
  return 0;
}

template <typename Step>
void CQXPrintView::InSection(UINT nSection, CPrintInfo* pInfo, Step step) {
  const UINT page = pInfo->m_nCurPage;
  const UINT maxPage = pInfo->GetMaxPage();
  // With sections of 3 and 2 pages, printout page 4 becomes page 1 of section 1, with a maximum
  // page of 2.
  pInfo->m_nCurPage = page - PagesBefore(nSection);
  pInfo->SetMaxPage(m_sections[nSection].pageCount);
  step(m_sections[nSection]);
  pInfo->m_nCurPage = page;
  pInfo->SetMaxPage(maxPage);
}

void CQXPrintView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !pDC->IsPrinting()) return;
  pInfo->m_bContinuePrinting = TRUE;
  if (pInfo->GetMaxPage() < pInfo->m_nCurPage || m_sections.empty()) {
    pInfo->m_bContinuePrinting = FALSE;
    return;
  }
  const UINT section = SectionOfPage(pInfo->m_nCurPage);
  // Moving to another section ends the one begun before; setting m_bSectionBegun back to false
  // makes the new section's Begin run below.
  if (section != m_nCurrentSection && m_bSectionBegun) {
    QXPrintSection& previous = m_sections[m_nCurrentSection];
    previous.steps->End(previous.view, pDC, pInfo);
    m_bSectionBegun = false;
  }
  m_nCurrentSection = section;
  InSection(section, pInfo, [&](QXPrintSection& current) {
    current.steps->PrepareDC(current.view, pDC, pInfo);
    if (!m_bSectionBegun) {
      current.steps->Begin(current.view, pDC, pInfo);
      m_bSectionBegun = true;
    }
  });
}

void CQXPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (m_nCurrentSection >= m_sections.size()) return;
  // The header and footer are set outside InSection, so the footer's page number is the
  // printout's, not the section's.
  SetPageHeaderFooter(m_sections[m_nCurrentSection], pInfo);
  InSection(m_nCurrentSection, pInfo,
            [&](QXPrintSection& current) { current.steps->Page(current.view, pDC, pInfo); });
}

void CQXPrintView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // Ends only a section that OnPrepareDC began, so a run stopped before any page ends nothing.
  if (m_bSectionBegun && m_nCurrentSection < m_sections.size()) {
    QXPrintSection& current = m_sections[m_nCurrentSection];
    current.steps->End(current.view, pDC, pInfo);
  }
  m_bSectionBegun = false;
  m_nCurrentSection = 0;
  CView::OnEndPrinting(pDC, pInfo);
}

void CQXPrintView::SetPageHeaderFooter(const QXPrintSection& section, CPrintInfo* pInfo) {
  CQXProfileDocumentServices* document = GetProfileDocument();
  if (!document) return;
  const UINT titleId = TitleId(section.analysisBit);
  CString title = titleId ? LoadText(titleId) : CString();
  // Bit 1 is the optimizer, whose title also gets the run and the engine; without a manager, the
  // header and footer are left as they were.
  if (section.analysisBit == 1) {
    CCorvantManager* manager = document->GetManager();
    if (!manager) return;
    title += OptimizerRunText(*manager);
  }
  CQXPrintInfo& layout = document->GetPrintInfo();
  const CStringArray none;
  layout.SetHeader(OneLine(title), none, none);
  CStringArray footerLeft;
  footerLeft.Add(document->GetPathName());
  footerLeft.Add(CTime::GetCurrentTime().Format("%m/%d/%y %H:%M:%S"));
  CString page;
  page.Format("Page %d of %d", pInfo->m_nCurPage, m_nTotalPages);
  layout.SetFooter(footerLeft, none, OneLine(page));
}
