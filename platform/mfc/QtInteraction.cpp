#include "platform/mfc/QtInteraction.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/mfc/MessagePump.h"
#include "platform/win32/WinUser.h"

namespace corvant::mfc {

namespace {

// Runs work on the GUI thread and returns its result; nothing when there is
// no GUI thread serving its queue to run it.
template <class Work>
auto OnGuiThread(Work work) {
  std::optional<decltype(work())> result;
  RunOnGuiThread([&] { result = work(); });
  return result;
}

// How often an open question asks whether it still stands.
constexpr int kStillAskedCheckMs = 100;

QMessageBox::Icon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of each MB_ type, in the order the default-button bits count.
std::vector<std::pair<int, const char*>> ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default: return {{IDOK, "OK"}};
  }
}

// The answer that does the least, which Escape and a box closed without a
// button give: Cancel, else No; 0 for a box with neither (Escape takes the
// one button of a box that has one).
int LeastAnswer(const std::vector<std::pair<int, const char*>>& buttons) {
  for (const int least : {IDCANCEL, IDNO}) {
    for (const auto& [id, label] : buttons)
      if (id == least) return least;
  }
  return 0;
}

int ShowMessageBox(const platform::MessageBoxRequest& request) {
  QMessageBox box(IconOf(request.style), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text));
  // A topmost box stays above every other window while it is up, also one
  // raised or activated after it (another program's too, such as the
  // waveform viewer), rather than only being raised once when it opens.
  if (request.style & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  auto buttons = ButtonsOf(request.style);
  const int least = LeastAnswer(buttons);
  std::vector<std::pair<QAbstractButton*, int>> answers;
  for (const auto& [id, label] : buttons) {
    QPushButton* button = box.addButton(QString::fromUtf8(label), QMessageBox::ActionRole);
    answers.emplace_back(button, id);
    if (id == least) box.setEscapeButton(button);
  }
  std::size_t defaultIndex = (request.style & MB_DEFMASK) >> 8;
  if (defaultIndex < answers.size())
    box.setDefaultButton(static_cast<QPushButton*>(answers[defaultIndex].first));
  // A question that no longer stands is taken down; the service answers it 0.
  QTimer watch;
  if (request.stillAsked) {
    QObject::connect(&watch, &QTimer::timeout, &box, [&] {
      if (!request.stillAsked()) box.done(0);
    });
    watch.start(kStillAskedCheckMs);
  }
  box.exec();
  for (const auto& [button, id] : answers)
    if (box.clickedButton() == button) return id;
  // Ended without a button (the program ends on a signal): never a default
  // that would go ahead.
  return least != 0 ? least : platform::DefaultMessageBoxAnswer(request.style);
}

}  // namespace

// The patterns are those of the pattern part: Qt takes the last list in
// parentheses of a name as its patterns, so a name's own list, written for
// people ("(*.txt, *.csv)"), is replaced by them rather than read as
// patterns with commas in them. Each pattern is shown once, whatever blanks
// stand around it ("*.drt; *.drt" is "(*.drt)").
QString QtFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patternList;
    for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.isEmpty() && !patternList.contains(trimmed)) patternList << trimmed;
    }
    const QString patterns = patternList.join(' ');
    QString name = parts[i].trimmed();
    if (name.endsWith(')') && name.contains('(')) name = name.left(name.lastIndexOf('(')).trimmed();
    filters << name + " (" + patterns + ")";
  }
  return filters.join(";;");
}

int QtInteraction::AnswerMessageBox(const platform::MessageBoxRequest& request) {
  std::optional<int> answer = OnGuiThread([&] { return ShowMessageBox(request); });
  return answer ? *answer : BatchInteraction::AnswerMessageBox(request);
}

namespace {

// Fills the menu with the items, a popup item as a sub-menu of its own.
void AddPopupItems(QMenu& menu, const std::vector<platform::PopupMenuItem>& items) {
  for (const auto& item : items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    if (!item.items.empty()) {
      QMenu* sub = menu.addMenu(QString::fromStdString(item.text));
      sub->setEnabled(item.enabled);
      AddPopupItems(*sub, item.items);
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setData(item.id);
  }
}

}  // namespace

UINT QtInteraction::PopupMenu(const platform::PopupMenuRequest& request) {
  return OnGuiThread([&]() -> UINT {
    QMenu menu;
    AddPopupItems(menu, request.items);
    QAction* chosen = menu.exec(QPoint(request.at.x, request.at.y));
    return chosen ? chosen->data().toUInt() : 0u;
  }).value_or(0u);
}

bool QtInteraction::AnswerFileDialog(const platform::FileDialogRequest& request, std::string* path) {
  const QString chosen = OnGuiThread([&] {
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.initialPath),
                       QtFileFilter(request.filter));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The toolkit's own widths cut a file's size and type short; each folder
    // listed makes the detail columns as wide as what they show, and the
    // dialog wide enough for them, as far as the screen allows.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (auto* files = dialog.findChild<QFileSystemModel*>(); details && files) {
      QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details, &dialog] {
        for (int column = 1; column < details->header()->count(); ++column) details->resizeColumnToContents(column);
        const int missing = details->header()->length() - details->viewport()->width();
        const int room = dialog.screen()->availableGeometry().width();
        if (missing > 0) dialog.resize(std::min(dialog.width() + missing, room), dialog.height());
      });
    }
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
  }).value_or(QString());
  if (chosen.isEmpty()) return false;
  if (path) *path = chosen.toStdString();
  return true;
}

}  // namespace corvant::mfc
