/*
 * A toolbar customization page with a list box of the manager's button groups. A CommandPalette
 * grid, placed where the button-area dialog control is, shows the selected group's buttons.
 * Selecting a group rebuilds the grid. Dragging a button and releasing it over a toolbar the
 * manager knows inserts that command there, at the slot DropIndex computes from the buttons'
 * midpoints. The palette handles the drag through an event filter on its buttons, not through Qt
 * drag and drop.
 */
#include "platform/toolkit/SECToolBarCmdPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include "platform/mfc/ListBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarManager.h"

namespace corvant::toolkit {

// The buttons of one group. A press on a button and a move past the drag
// distance start a drag that ends where the mouse is released: the widgets
// get the mouse until the release, so the drop needs no window to accept it.
class CommandPalette : public QWidget {
 public:
  CommandPalette(QWidget* parent, SECToolBarCmdPage* page) : QWidget(parent), m_page(page) {
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  void Show(const SECToolBarManager& manager, const std::vector<UINT>& commands, const std::vector<QString>& tips) {
    // Deletes the old buttons before building the new group's grid.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    // Six columns: the command at i = 7 goes to row 1, column 1.
    constexpr int kColumns = 6;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      auto* button = new QToolButton(this);
      button->setIcon(QPixmap::fromImage(manager.GetButtonImage(commands[i])));
      button->setToolTip(tips[i]);
      button->setAutoRaise(true);
      // The command id travels on the button and is read back when it is pressed.
      button->setProperty("command", commands[i]);
      button->installEventFilter(this);
      m_layout->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        m_pressed = mouse->globalPosition().toPoint();
        m_command = button->property("command").toUInt();
        m_dragging = false;
        // Swallowing the press means the button itself never handles the press and is not clicked.
        return true;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves with no command pressed pass through to the button.
        if (!m_command) return false;
        // Manhattan distance: moving 3 right and 2 down counts as 5, compared against the
        // platform's drag distance.
        if (!m_dragging && (mouse->globalPosition().toPoint() - m_pressed).manhattanLength() >=
                               QApplication::startDragDistance()) {
          m_dragging = true;
          QApplication::setOverrideCursor(QCursor(button->icon().pixmap(16, 16)));
        }
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // State is read and then reset, so a second release cannot drop the command again.
        const UINT command = m_command;
        const bool dropped = m_dragging;
        m_command = 0;
        if (m_dragging) QApplication::restoreOverrideCursor();
        m_dragging = false;
        // A release without a drag inserts nothing, so a plain click has no effect.
        if (dropped && command) m_page->DropCommand(command, mouse->globalPosition().toPoint());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  SECToolBarCmdPage* m_page;
  QGridLayout* m_layout = nullptr;
  QPoint m_pressed;
  UINT m_command = 0;
  bool m_dragging = false;
};

}  // namespace corvant::toolkit

namespace {

// Where in the bar a drop at the point goes: before the first button whose
// middle lies past the point along the bar, else after the last.
int DropIndex(const SECCustomToolBar& toolBar, const QPoint& globalPos) {
  const QToolBar* bar = toolBar.GetToolBarWidget();
  const QPoint at = bar->mapFromGlobal(globalPos);
  // Horizontal bars compare x positions, vertical bars compare y positions.
  const bool across = bar->orientation() == Qt::Horizontal;
  for (int i = 0; i < toolBar.GetBtnCount(); ++i) {
    SECStdBtn* button = toolBar.GetButton(i);
    if (!button || !button->m_pAction) continue;
    const QRect place = bar->actionGeometry(button->m_pAction);
    // Actions with no geometry, such as hidden ones, are skipped.
    if (place.isEmpty()) continue;
    // Example: button centers at x 12, 36 and 60 with a drop at x 40 give index 2.
    if ((across ? at.x() : at.y()) < (across ? place.center().x() : place.center().y())) return i;
  }
  return toolBar.GetBtnCount();
}

}  // namespace

IMPLEMENT_DYNAMIC(SECToolBarCmdPage, CPropertyPage)

BEGIN_MESSAGE_MAP(SECToolBarCmdPage, CPropertyPage)
  ON_LBN_SELCHANGE(IDC_TOOLBAR_CATEGORIES, OnCategoryChanged)
END_MESSAGE_MAP()

SECToolBarCmdPage::SECToolBarCmdPage(SECToolBarManager* pManager) : CPropertyPage(kTemplateId), m_pManager(pManager) {}

SECToolBarCmdPage::~SECToolBarCmdPage() = default;

BOOL SECToolBarCmdPage::OnInitDialog() {
  // The base runs first so the dialog controls exist before they are looked up.
  const BOOL result = CPropertyPage::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_CATEGORIES));
  CWnd* place = GetDlgItem(IDC_TOOLBAR_BUTTONS);
  QWidget* page = GetWidget();
  // If the manager or any control is missing, the page is left as the base made it.
  if (!m_pManager || !list || !place || !page) return result;
  CRect box;
  place->GetWindowRect(&box);
  // The placeholder control's screen rectangle is converted to page coordinates for the palette.
  ScreenToClient(&box);
  m_pPalette = new corvant::toolkit::CommandPalette(page, this);
  m_pPalette->setObjectName("CommandButtons");
  m_pPalette->setGeometry(box.left, box.top, box.Width(), box.Height());
  m_pPalette->show();
  // Titles are added in group order, so a list index is also a group index.
  for (const SECToolBarManager::ButtonGroup& group : m_pManager->GetButtonGroups())
    list->AddString(group.title.c_str());
  if (list->GetCount() > 0) {
    list->SetCurSel(0);
    ShowGroup(0);
  }
  return result;
}

QWidget* SECToolBarCmdPage::GetButtonBox() const { return m_pPalette; }

void SECToolBarCmdPage::OnCategoryChanged() {
  // With no selection GetCurSel gives -1, which ShowGroup rejects.
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_CATEGORIES))) ShowGroup(list->GetCurSel());
}

void SECToolBarCmdPage::ShowGroup(int index) {
  // The groups are fetched again on every call, as a copy.
  const std::vector<SECToolBarManager::ButtonGroup> groups = m_pManager->GetButtonGroups();
  if (!m_pPalette || index < 0 || index >= static_cast<int>(groups.size())) return;
  const std::vector<UINT>& commands = groups[static_cast<std::size_t>(index)].commands;
  std::vector<QString> tips;
  // The tips are built index by index alongside the commands, because Show reads tips[i] for
  // commands[i].
  for (UINT id : commands) tips.push_back(QString::fromStdString(SECCustomToolBar::CommandTip(id).str()));
  m_pPalette->Show(*m_pManager, commands, tips);
}

BOOL SECToolBarCmdPage::DropCommand(UINT nID, const QPoint& globalPos) {
  if (!m_pManager) return FALSE;
  // The widget under the drop point decides the toolbar; a drop anywhere else returns FALSE.
  SECCustomToolBar* toolBar = m_pManager->ToolBarOfWidget(QApplication::widgetAt(globalPos));
  if (!toolBar) return FALSE;
  return m_pManager->InsertButton(toolBar, DropIndex(*toolBar, globalPos), nID);
}
