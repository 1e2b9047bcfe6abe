/*
 * Builds the main window: a fixed-size window with menus, a toolbar, the conversation output above
 * the input field, and a status bar of panels. User actions go to the frmMain controller in
 * mController, and do nothing while it is null. Menu items and toolbar buttons are kept in maps by
 * object name, so the controller enables, checks or queries them by the same string keys; unknown
 * names are ignored or answer false. BuildMenus must run before WireMenuCommands, since both
 * AddShortcuts and the wiring look items up by name. A close asks the controller first, unless
 * Unload started it.
 */
#include "qt/main_window_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/main_window.h"
#include "shell/window_view.h"

namespace ovrin::qt {
namespace {

// The window's outer size, in twips.
constexpr std::int32_t kWidthTwips = 6735;
constexpr std::int32_t kHeightTwips = 7410;

// One toolbar button. key is its object name and the string passed to Toolbar1_ButtonClick;
// description is its text; twoState makes it checkable; the icon is themeIcon when the theme has
// it, else fallbackIcon.
struct ToolbarButtonInfo {
    const char* key;
    const char* description;
    const char* tooltip;
    bool twoState;
    const char* themeIcon;
    QStyle::StandardPixmap fallbackIcon;
};

// The order here is the order of the buttons on the toolbar.
constexpr ToolbarButtonInfo kButtons[] = {
    {"New", "New Ovrin", "Start a new ovrin", false, "document-new", QStyle::SP_FileIcon},
    {"Open", "Open Ovrin", "Revive a previous ovrin", false, "document-open",
     QStyle::SP_DialogOpenButton},
    {"Save", "Save Ovrin", "Save the current ovrin", false, "document-save",
     QStyle::SP_DialogSaveButton},
    {"btnViewVocab", "", "Toggle the vocabulary view", true, "accessories-dictionary",
     QStyle::SP_FileDialogDetailedView},
    {"btnViewMonitor", "", "Toggle the monitor view", true, "utilities-system-monitor",
     QStyle::SP_ComputerIcon},
    {"btnRecord", "", "Log the current conversation", false, "media-record",
     QStyle::SP_MediaPlay},
    {"btnStop", "", "Stop logging the conversation", false, "media-playback-stop",
     QStyle::SP_MediaStop},
};

// Recording starts possible and stop does not; the controller switches them from then on.
constexpr const char* kDisabledAtStart = "btnStop";

// The record symbol, a red dot, for icon themes that have none.
QIcon RecordIcon() {
    QIcon icon;
    // One pixmap for each of several sizes, so the icon has a drawn image at each of them.
    for (const int size : {16, 24, 32, 48}) {
        QPixmap dot(size, size);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen width scales with the size: 1 pixel at 16, 3 at 48.
        painter.setPen(QPen(QColor(0x8b, 0, 0), size / 16.0));
        painter.setBrush(QColor(0xe0, 0x1b, 0x24));
        // Example at 16 pixels: margin 3.2, a dot 9.6 across in the middle.
        const double margin = size * 0.2;
        painter.drawEllipse(QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
        // The painter is ended before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(dot);
    }
    return icon;
}

}  // namespace

MainWindowView::MainWindowView(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Ovrin"));
    BuildMenus();
    BuildToolbar();
    BuildCentralArea();
    BuildStatusBar();
    WireMenuCommands();
    // A fixed size: the user cannot resize the window.
    setFixedSize(TwipsToPixelsX(*this, kWidthTwips), TwipsToPixelsY(*this, kHeightTwips));
}

QAction* MainWindowView::AddMenuItem(QMenu* menu, const QString& caption, const QString& name) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // Enabled once wired to its command.
    action->setEnabled(false);
    // Keyed by object name; AddShortcuts, WireMenuCommands and bMenuEnabled look items up by these
    // names.
    mMenuItems.insert(name, action);
    return action;
}

void MainWindowView::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddMenuItem(file, QStringLiteral("&New"), QStringLiteral("Vocab_New"));
    AddMenuItem(file, QStringLiteral("&Open"), QStringLiteral("Vocab_Open"));
    AddMenuItem(file, QStringLiteral("&Save"), QStringLiteral("Vocab_Save"));
    AddMenuItem(file, QStringLiteral("Save &As"), QStringLiteral("Vocab_Save_As"));
    file->addSeparator();
    AddMenuItem(file, QStringLiteral("E&xit"), QStringLiteral("Exit"));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    AddMenuItem(view, QStringLiteral("&Vocabulary"), QStringLiteral("View_Vocabulary"));
    AddMenuItem(view, QStringLiteral("&Monitor"), QStringLiteral("mnuView_Monitor"));
    AddMenuItem(view, QStringLiteral("&Statistics"), QStringLiteral("mnuView_Statistics"));

    QMenu* ovrinMenu = menuBar()->addMenu(QStringLiteral("&Ovrin"));
    ovrinMenu->setObjectName(QStringLiteral("mnuOvrin"));
    AddMenuItem(ovrinMenu, QStringLiteral("&Properties"), QStringLiteral("mnuOvrin_Properties"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    AddMenuItem(tools, QStringLiteral("&Import Text"), QStringLiteral("Import_Text"));
    AddMenuItem(tools, QStringLiteral("&Undo Import"), QStringLiteral("mnuTools_UndoImport"));
    AddMenuItem(tools, QStringLiteral("&Options"), QStringLiteral("mnuTools_Options"));
    tools->addSeparator();
    AddMenuItem(tools, QStringLiteral("&Explain Last Reply"),
                QStringLiteral("mnuTools_ExplainLastReply"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddMenuItem(help, QStringLiteral("&Contents"), QStringLiteral("mnuHelp_Contents"));
    AddMenuItem(help, QStringLiteral("&About"), QStringLiteral("About"));
    // Called once all items exist, since AddShortcuts looks each of them up.
    AddShortcuts();
}

void MainWindowView::AddShortcuts() {
    const std::pair<const char*, const char*> shortcuts[] = {
        {"Vocab_New", "Ctrl+N"},  {"Vocab_Open", "Ctrl+O"},    {"Vocab_Save", "Ctrl+S"},
        {"Vocab_Save_As", "Ctrl+Shift+S"}, {"Exit", "Ctrl+Q"}, {"Import_Text", "Ctrl+I"},
        {"mnuHelp_Contents", "F1"},
    };
    for (const auto& [name, keys] : shortcuts) {
        // value gives null for a name that is not in the map, so each name in the table must be
        // one added in BuildMenus.
        QAction* item = mMenuItems.value(QString::fromLatin1(name));
        item->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    }
    // F1 anywhere opens the help topic of the focused control; the menu only shows the key,
    // and takes it only while the Help menu itself is open.
    mMenuItems.value(QStringLiteral("mnuHelp_Contents"))->setShortcutContext(Qt::WidgetShortcut);
}

void MainWindowView::WireMenuCommands() {
    // Each item runs a plain function of the controller. (A pointer to a member function
    // called inside the connected lambda is miscompiled by GCC 12 under -fsanitize=vptr.)
    using Command = std::function<void(frmMain&)>;
    const std::pair<const char*, Command> commands[] = {
        {"Vocab_New", [](frmMain& main) { main.Vocab_New_Click(); }},
        {"Vocab_Open", [](frmMain& main) { main.Vocab_Open_Click(); }},
        {"Vocab_Save", [](frmMain& main) { main.Vocab_Save_Click(); }},
        {"Vocab_Save_As", [](frmMain& main) { main.Vocab_Save_As_Click(); }},
        {"Exit", [](frmMain& main) { main.Exit_Click(); }},
        {"View_Vocabulary", [](frmMain& main) { main.View_Vocabulary_Click(); }},
        {"mnuView_Monitor", [](frmMain& main) { main.mnuView_Monitor_Click(); }},
        {"mnuView_Statistics", [](frmMain& main) { main.mnuView_Statistics_Click(); }},
        {"mnuTools_ExplainLastReply",
         [](frmMain& main) { main.mnuTools_ExplainLastReply_Click(); }},
        {"mnuOvrin_Properties", [](frmMain& main) { main.mnuOvrin_Properties_Click(); }},
        {"Import_Text", [](frmMain& main) { main.Import_Text_Click(); }},
        {"mnuTools_UndoImport", [](frmMain& main) { main.mnuTools_UndoImport_Click(); }},
        {"mnuTools_Options", [](frmMain& main) { main.mnuTools_Options_Click(); }},
        {"mnuHelp_Contents", [](frmMain& main) { main.mnuHelp_Contents_Click(); }},
        {"About", [](frmMain& main) { main.About_Click(); }},
    };
    // Each item is enabled here. The command is copied into its lambda, and mController is read
    // only when the item fires, so a controller set later still gets the clicks.
    for (const auto& [name, command] : commands) {
        QAction* item = mMenuItems.value(QString::fromLatin1(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, run = command] {
            if (mController != nullptr) {
                run(*mController);
            }
        });
    }
    // There is nothing to undo until an import has run.
    mMenuItems.value(QStringLiteral("mnuTools_UndoImport"))->setEnabled(false);
}

void MainWindowView::bMenuEnabled(const std::string& strName, bool bEnabled) {
    // value gives null for an unknown name, which is then ignored.
    if (QAction* item = mMenuItems.value(QString::fromStdString(strName))) {
        item->setEnabled(bEnabled);
    }
}

void MainWindowView::BuildToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarButtonInfo& info : kButtons) {
        const QString key = QString::fromLatin1(info.key);
        const QString themeIcon = QString::fromLatin1(info.themeIcon);
        // A theme icon when there is one; otherwise btnRecord gets the drawn dot and every other
        // button the style's standard icon.
        const QIcon icon =
            QIcon::hasThemeIcon(themeIcon) ? QIcon::fromTheme(themeIcon)
            : key == QLatin1String("btnRecord") ? RecordIcon()
                                                : style()->standardIcon(info.fallbackIcon);
        QAction* button = toolbar->addAction(icon, QString::fromLatin1(info.description));
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(info.tooltip));
        button->setCheckable(info.twoState);
        // Only btnStop starts disabled.
        button->setEnabled(key != QLatin1String(kDisabledAtStart));
        // triggered comes after a two-state button has changed its state, and not when the
        // program sets the state.
        connect(button, &QAction::triggered, this, [this, key] {
            if (mController != nullptr) {
                mController->Toolbar1_ButtonClick(key.toStdString());
            }
        });
        // The key is also the map key that Button uses.
        mButtons.insert(key, button);
    }
}

void MainWindowView::BuildCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* lblConversation = new QLabel(QStringLiteral("Conversation Area"), central);
    mOutput = new QPlainTextEdit(central);
    mOutput->setObjectName(QStringLiteral("Output"));
    mOutput->setReadOnly(true);
    // An always-shown scroll bar keeps the text width the same once the conversation is longer
    // than the view.
    mOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblConversation->setBuddy(mOutput);
    auto* lblInput = new QLabel(QStringLiteral("Input Area"), central);
    mUser = new QPlainTextEdit(central);
    mUser->setObjectName(QStringLiteral("User"));
    // Tab moves the focus instead of typing a tab character.
    mUser->setTabChangesFocus(true);
    // Lets eventFilter see Enter before the editor inserts a line break.
    mUser->installEventFilter(this);
    lblInput->setBuddy(mUser);
    layout->addWidget(lblConversation);
    // The output gets three parts of the extra height and the input one.
    layout->addWidget(mOutput, 3);
    layout->addWidget(lblInput);
    layout->addWidget(mUser, 1);
    setCentralWidget(central);
    // The input field has the focus when the window first shows.
    mUser->setFocus();
}

void MainWindowView::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < mPanels.size(); ++i) {
        mPanels[i] = new QLabel(statusBar());
        // Panels are named from Panel1, matching the 1-based numbers statusPanel takes.
        mPanels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        mPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Each panel has stretch 1, so they share the bar's width equally.
        statusBar()->addWidget(mPanels[i], 1);
    }
}

QLabel* MainWindowView::statusPanel(int panel) const {
    // 1-based: panel 1 is mPanels[0]. Zero, a negative number or one past the count gives null,
    // which PanelText ignores.
    return panel >= 1 && panel <= static_cast<int>(mPanels.size()) ? mPanels[panel - 1] : nullptr;
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mUser && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter says what was typed (the window's default button); Ctrl+Enter breaks
            // the line.
            if (key->modifiers() & Qt::ControlModifier) {
                mUser->insertPlainText(QStringLiteral("\n"));
            } else if (mController != nullptr) {
                mController->Say_Click();
            }
            // Consumed in both cases, so the editor never adds its own line break; with no
            // controller, Enter does nothing.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // A close started by Unload, or one with no controller to ask, goes through at once.
    if (mUnloading || mController == nullptr) {
        event->accept();
        return;
    }
    // When MayCloseWindow refuses, the event is ignored and the window stays open.
    if (!MayCloseWindow(mController, false)) {
        event->ignore();
        return;
    }
    // Form_Unload runs only for a close the user started and the check allowed.
    mController->Form_Unload();
    event->accept();
}

void MainWindowView::Show() {
    show();
    raise();
}

void MainWindowView::Hide() {
    hide();
}

void MainWindowView::Unload() {
    // Set before close so closeEvent does not ask. It is never reset, so any later close goes
    // through without asking as well.
    mUnloading = true;
    close();
}

QAction* MainWindowView::Button(const std::string& strKey) const {
    return mButtons.value(QString::fromStdString(strKey));
}

bool MainWindowView::bButtonPressed(const std::string& strKey) const {
    const QAction* button = Button(strKey);
    return button != nullptr && button->isChecked();
}

void MainWindowView::bButtonPressed(const std::string& strKey, bool bPressed) {
    if (QAction* button = Button(strKey)) {
        button->setChecked(bPressed);
    }
}

bool MainWindowView::bButtonEnabled(const std::string& strKey) const {
    const QAction* button = Button(strKey);
    return button != nullptr && button->isEnabled();
}

void MainWindowView::bButtonEnabled(const std::string& strKey, bool bEnabled) {
    if (QAction* button = Button(strKey)) {
        button->setEnabled(bEnabled);
    }
}

void MainWindowView::PanelText(std::int32_t nPanel, const std::string& strText) {
    if (QLabel* panel = statusPanel(nPanel)) {
        panel->setText(ToQString(strText));
    }
}

void MainWindowView::AppendConversation(const std::string& strText) {
    QTextCursor cursor = mOutput->textCursor();
    // A copy of the cursor is moved to the end, so the text lands there whatever the user has
    // selected. Setting the cursor back then lets ensureCursorVisible scroll to the new text.
    cursor.movePosition(QTextCursor::End);
    // Nothing is added between pieces; strText carries its own line breaks.
    cursor.insertText(ToQString(strText));
    mOutput->setTextCursor(cursor);
    mOutput->ensureCursorVisible();
}

std::string MainWindowView::InputText() const {
    return FromQString(mUser->toPlainText());
}

void MainWindowView::ClearInput() {
    // Also used after Say, so the field is empty for the next line.
    mUser->clear();
}

void MainWindowView::Caption(const std::string& strCaption) {
    setWindowTitle(ToQString(strCaption));
}

void MainWindowView::Close() {
    // Unlike Unload, this goes through closeEvent, so the controller can refuse it.
    close();
}

}  // namespace ovrin::qt
