#include "platform/helpsys/HelpViewer.h"

#include "platform/helpsys/HelpPlacement.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace corvant::helpsys {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 640;
// The least a page can still be read in, beside a dialog rather than over it.
constexpr int kLeastWidth = 360;
constexpr int kLeastHeight = 300;
// A window manager's frame before the viewer has had one to measure.
constexpr QMargins kLikelyFrame(6, 30, 6, 6);
constexpr const char* kTitle = "Corvant Help";

class HelpViewer : public QWidget {
 public:
  HelpViewer() {
    setObjectName("CorvantHelpViewer");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    m_back = tools->addAction("Back");
    m_forward = tools->addAction("Forward");
    m_contents = tools->addAction("Contents");
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("CorvantHelpPage");
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(tools);
    layout->addWidget(m_browser);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QAction::triggered, this, [this] {
      if (!m_contentsUrl.isEmpty()) m_browser->setSource(m_contentsUrl);
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
    resize(kWidth, kHeight);
    setWindowTitle(kTitle);
  }

  void Show(const QUrl& page, const QUrl& contents, HelpFocus focus) {
    if (!contents.isEmpty()) m_contentsUrl = contents;
    m_contents->setEnabled(!m_contentsUrl.isEmpty());
    m_browser->setSource(page);
    const bool take = focus == HelpFocus::Take;
    setAttribute(Qt::WA_ShowWithoutActivating, !take);
    // A viewer the reader has on the screen stays where it was put, unless
    // a dialog asks: then it comes out from under the dialog.
    if (JoinDialog() || !isVisible()) Place();
    show();
    raise();
    if (take) activateWindow();
  }

  QTextBrowser* Browser() const { return m_browser; }

 private:
  // Beside an application-modal dialog the viewer is the dialog's own
  // window (its transient), which the dialog lets input reach; it is never
  // modal itself, so that closing, minimising or losing it leaves no window
  // without input, and the dialog may end before it. True beside a dialog.
  bool JoinDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!windowHandle()) create();
    windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
    return modal != nullptr;
  }

  // Sized to the screen, beside the dialog (or window) that asked.
  void Place() {
    QWidget* asker = QApplication::activeModalWidget();
    if (!asker || asker == this) asker = QApplication::activeWindow();
    if (asker == this) asker = nullptr;
    QScreen* screen = asker ? asker->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins frame = Frame();
    const QRect outer = PlaceHelpWindow(screen->availableGeometry(), asker ? asker->frameGeometry() : QRect(),
                                        QSize(kWidth, kHeight).grownBy(frame),
                                        QSize(kLeastWidth, kLeastHeight).grownBy(frame));
    setGeometry(outer.marginsRemoved(frame));
  }

  // The frame the window manager gives the viewer, as last seen.
  QMargins Frame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins seen(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    return testAttribute(Qt::WA_WState_Created) && !seen.isNull() ? seen : kLikelyFrame;
  }

  void UpdateTitle() {
    const QString page = m_browser->documentTitle();
    setWindowTitle(page.isEmpty() ? QString(kTitle) : QString("%1 - %2").arg(page, kTitle));
  }

  QTextBrowser* m_browser = nullptr;
  QAction* m_back = nullptr;
  QAction* m_forward = nullptr;
  QAction* m_contents = nullptr;
  QUrl m_contentsUrl;
};

QPointer<HelpViewer>& Viewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

// A page's path may end in "#" and the name of the place on the page to show.
std::string FileOf(const std::string& page) { return page.substr(0, page.find('#')); }

bool Readable(const std::string& page) {
  const QFileInfo file(QString::fromStdString(FileOf(page)));
  return file.isFile() && file.isReadable();
}

}  // namespace

QUrl HelpPageUrl(const std::string& page) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(FileOf(page)));
  if (const std::size_t hash = page.find('#'); hash != std::string::npos)
    url.setFragment(QString::fromStdString(page.substr(hash + 1)));
  return url;
}

bool ShowHelpPage(const std::string& page, const std::string& contents, HelpFocus focus) {
  if (!Readable(page)) return false;
  if (!Viewer()) Viewer() = new HelpViewer;
  Viewer()->Show(HelpPageUrl(page), contents.empty() ? QUrl() : HelpPageUrl(contents), focus);
  return true;
}

QWidget* HelpViewerWindow() { return Viewer(); }

QTextBrowser* HelpViewerBrowser() { return Viewer() ? Viewer()->Browser() : nullptr; }

void CloseHelpViewer() { delete Viewer(); }

}  // namespace corvant::helpsys
