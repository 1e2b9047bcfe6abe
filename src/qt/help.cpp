/*
 * Implements the help viewer. Load builds the window once, with a Contents list and a Topic
 * browser on two tabs, and rereads the HTML file whenever the path given by HelpFile differs from
 * the one loaded, collecting its h2 headings with ids as (name, title) topics. ShowContents,
 * ShowTopic and ContextHelp all go through Load and then Present. When a modal dialog is active,
 * Present makes the window a child window of that dialog and places it beside it. The event filter
 * gives the window back as a top-level window when that dialog hides, and, once CatchF1 has
 * installed it application-wide, turns F1 in any widget into ContextHelp.
 */
#include "qt/help.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "qt/text_convert.h"

namespace ovrin::qt {
namespace {

// The dynamic property looked up on a widget and its ancestors; Load sets it to "help" on the help
// window itself.
constexpr const char* kTopicProperty = "helpTopic";
// The window's starting width in Load, and the widest PlaceBeside lets it get.
constexpr int kHelpWidth = 640;

// The topic of a widget: its own, or that of the nearest widget around it.
QString TopicOf(const QWidget* widget) {
    // Walks up the parent chain; a null widget, or a chain where no widget has a topic, gives an
    // empty string, which ShowTopic turns into the contents.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant topic = w->property(kTopicProperty);
        // An empty property counts as unset, so the search goes on to the parent.
        if (topic.isValid() && !topic.toString().isEmpty()) {
            return topic.toString();
        }
    }
    return {};
}

}  // namespace

std::vector<std::pair<QString, QString>> HelpTopics(const QString& html) {
    // Captures the id value and the inner HTML of each h2 that has an id; headings without one are
    // skipped. The lazy .*? stops at the first closing tag, and DotMatchesEverything lets a title
    // span lines.
    static const QRegularExpression heading(
        QStringLiteral("<h2[^>]*\\bid=\"([^\"]+)\"[^>]*>(.*?)</h2>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    std::vector<std::pair<QString, QString>> topics;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString title = match.captured(2);
        // Example: <h2 id="save">Saving <b>a</b>\n  file</h2> gives ("save", "Saving a file"):
        // tags are removed, then simplified collapses the line break and spaces.
        title.remove(tags);
        topics.emplace_back(match.captured(1), title.simplified());
    }
    return topics;
}

Help::Help() = default;

Help::~Help() {
    // mWindow is a QPointer, so if a modal dialog that had taken the window as its child has
    // deleted it, data() is null and the delete does nothing.
    delete mWindow.data();
}

void Help::CatchF1() {
    // A filter on the application sees events for every object before they are delivered, which is
    // why eventFilter checks isWidgetType.
    qApp->installEventFilter(this);
}

bool Help::eventFilter(QObject* watched, QEvent* event) {
    // Only happens while the window belongs to a modal dialog, that is, while Present has set
    // mDialog.
    if (watched == mDialog && event->type() == QEvent::Hide && mWindow) {
        // The dialog closes: the help window is the program's own again and stays open.
        const QRect place = mWindow->geometry();
        const bool shown = mWindow->isVisible();
        mDialog->removeEventFilter(this);
        mDialog = nullptr;
        mWindow->setParent(nullptr, Qt::Window);
        mWindow->setGeometry(place);
        mWindow->setVisible(shown);
        // Returns false so the dialog still handles its own Hide.
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        ContextHelp();
        // Consuming the key makes one F1 press run ContextHelp once, and keeps the focused widget
        // from getting it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Help::Load() {
    // The window is built the first time, and again if it was destroyed while a dialog owned it.
    if (!mWindow) {
        // Clearing these makes the check below fail, so the file is read into the new widgets.
        mstrLoaded.clear();
        mTopics.clear();
        mWindow = new QWidget(nullptr, Qt::Window);
        mWindow->setObjectName(QStringLiteral("frmHelp"));
        mWindow->setProperty(kTopicProperty, QStringLiteral("help"));
        auto* layout = new QVBoxLayout(mWindow.data());
        mTabs = new QTabWidget(mWindow.data());
        mContents = new QListWidget(mTabs);
        mContents->setObjectName(QStringLiteral("lstContents"));
        mBrowser = new QTextBrowser(mTabs);
        mBrowser->setObjectName(QStringLiteral("txtTopic"));
        mTabs->addTab(mContents, QStringLiteral("Contents"));
        mTabs->addTab(mBrowser, QStringLiteral("Topic"));
        layout->addWidget(mTabs);
        mWindow->resize(kHelpWidth, 480);
        // Both activation and a single click open the topic. The list is the context object, so
        // the connections end when the list is destroyed.
        QObject::connect(mContents, &QListWidget::itemActivated, mContents,
                         [this](QListWidgetItem* item) {
                             ShowTopic(item->data(Qt::UserRole).toString());
                         });
        QObject::connect(mContents, &QListWidget::itemClicked, mContents,
                         [this](QListWidgetItem* item) {
                             ShowTopic(item->data(Qt::UserRole).toString());
                         });
    }
    // A file that yields no topics leaves mTopics empty, so it is read again on every call.
    if (mstrLoaded == mstrHelpFile && !mTopics.empty()) {
        return;
    }
    mstrLoaded = mstrHelpFile;
    QFile file(FromLocalPath(mstrHelpFile));
    QString html;
    if (file.open(QIODevice::ReadOnly)) {
        html = QString::fromUtf8(file.readAll());
    } else {
        // An unreadable file gives a page with the one topic "missing" that names the path,
        // escaped so it shows as text; it is not read again until the path changes.
        html = QStringLiteral("<h2 id=\"missing\">Help is missing</h2><p>The help file %1 "
                              "cannot be read.</p>")
                   .arg(FromLocalPath(mstrHelpFile).toHtmlEscaped());
    }
    // The whole file goes into one browser; topics are anchors within it.
    mBrowser->setHtml(html);
    // Kept for ShowTopic's check that an id exists.
    mHtml = html;
    mTopics = HelpTopics(html);
    mContents->clear();
    for (const auto& [name, title] : mTopics) {
        auto* item = new QListWidgetItem(title, mContents);
        item->setData(Qt::UserRole, name);
    }
    mWindow->setWindowTitle(QStringLiteral("Ovrin Help"));
}

void Help::ShowContents() {
    Load();
    mTabs->setCurrentIndex(0);
    Present();
}

void Help::PlaceBeside(const QWidget& dialog) {
    // On the side with more room, narrowed to fit it when it can be read that narrow.
    constexpr int kGap = 8;
    // Below this width the window is not narrowed further, even when it then overlaps the dialog.
    constexpr int kNarrowest = 360;
    const QRect beside = dialog.frameGeometry();
    const QRect screen = dialog.screen() != nullptr ? dialog.screen()->availableGeometry()
                                                    : QRect(0, 0, 1024, 768);
    // The width of the window's decorations: its frame width minus its client width.
    const int frame = mWindow->frameGeometry().width() - mWindow->width();
    // Example: screen x 0 to 1919, dialog frame 600 to 1100, frame 2: roomRight = 1919-1100-8-2 =
    // 809, roomLeft = 600-0-8-2 = 590, width = clamp(809, 360, 640) = 640, placed at x 1108.
    const int roomRight = screen.right() - beside.right() - kGap - frame;
    const int roomLeft = beside.left() - screen.left() - kGap - frame;
    const int room = std::max(roomRight, roomLeft);
    const int width = std::clamp(room, kNarrowest, kHelpWidth);
    mWindow->resize(width, mWindow->height());
    // On the left side, the window's outer right edge ends kGap short of the dialog.
    const int left = roomRight >= roomLeft ? beside.right() + kGap
                                           : beside.left() - kGap - frame - width;
    // The inner max keeps the clamp's bounds in order when the window is wider than the screen.
    // The top lines up with the dialog but never goes above the screen.
    mWindow->move(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - width)),
                  std::max(screen.top(), beside.top()));
}

void Help::Present() {
    QWidget* modal = QApplication::activeModalWidget();
    // Skipped when the modal widget is the help window itself or the dialog it already stands
    // beside, so repeated calls neither reparent nor move it.
    if (modal != nullptr && modal != mWindow && modal != mDialog) {
        // A modal dialog blocks every window but its own: while it is open the help window
        // is one of its windows, beside it, where it can be scrolled and clicked.
        if (mDialog) {
            // Only one dialog is watched at a time.
            mDialog->removeEventFilter(this);
        }
        mDialog = modal;
        // Qt::Window keeps it a separate window while it is the dialog's child.
        mWindow->setParent(modal, Qt::Window);
        modal->installEventFilter(this);
        PlaceBeside(*modal);
    }
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void Help::Unload() {
    if (mWindow) {
        // close only hides the window here, so the next Load finds it built.
        mWindow->close();
    }
}

void Help::ShowTopic(const QString& topic) {
    Load();
    // A topic is a heading of the file or any other element named by it.
    if (topic.isEmpty() ||
        !mHtml.contains(QStringLiteral("id=\"") + topic + QLatin1Char('"'))) {
        ShowContents();
        return;
    }
    mBrowser->scrollToAnchor(topic);
    // The Topic tab.
    mTabs->setCurrentIndex(1);
    Present();
}

void Help::ContextHelp() {
    // With nothing focused, the active window's own topic is used, or that of the nearest widget
    // around it.
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        focused = QApplication::activeWindow();
    }
    ShowTopic(TopicOf(focused));
}

}  // namespace ovrin::qt
