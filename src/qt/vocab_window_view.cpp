/*
 * Builds the vocabulary browser and turns its widgets' signals and events into calls on the
 * attached frmVocab controller, doing nothing while no controller is attached. The controller
 * works the window back through the VocabView methods: it reaches the two lists, checks an option
 * button, sets the find text and its no-match look, pops up a menu and defers a refresh to the
 * event loop. Keys and mouse buttons become the controller's numeric codes, and mouse positions
 * become twips. Column widths the user dragged are read from the user's settings at construction
 * and written back on Unload.
 */
#include "qt/vocab_window_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/key_codes.h"
#include "shell/vocab_window.h"
#include "shell/window_view.h"

namespace ovrin::qt {
namespace {

// The window's fixed size and its first position, in twips; the constructor turns them into pixels
// with the DPI of the window's screen.
constexpr std::int32_t kWidthTwips = 7725;
constexpr std::int32_t kHeightTwips = 4785;
constexpr std::int32_t kDesignLeft = 6870;
constexpr std::int32_t kDesignTop = 1425;

// Mouse buttons and shift states as the handlers take them.
std::int32_t ButtonCode(Qt::MouseButton button) {
    // Any button other than these three gives 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

std::int32_t ShiftCode(Qt::KeyboardModifiers modifiers) {
    // Each held modifier adds its mask, so Shift with Ctrl gives kShiftMask | kCtrlMask; any other
    // modifier adds nothing.
    return ((modifiers & Qt::ShiftModifier) ? kShiftMask : 0) |
           ((modifiers & Qt::ControlModifier) ? kCtrlMask : 0) |
           ((modifiers & Qt::AltModifier) ? kAltMask : 0);
}

// The key codes the browser's handlers know; 0 for any other key.
std::int32_t KeyCode(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Delete:
        return kKeyDelete;
    case Qt::Key_Menu:
        return kKeyApps;
    case Qt::Key_F2:
        return kKeyF2;
    case Qt::Key_F10:
        return kKeyF10;
    default:
        return 0;
    }
}

bool IsMenuKey(const QKeyEvent& key) {
    // F10 is a menu key only with Shift alone (the keypad flag aside): Ctrl+Shift+F10 is not.
    return key.key() == Qt::Key_Menu ||
           (key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
}

}  // namespace

VocabWindowView::VocabWindowView(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("frmVocab"));
    setWindowTitle(QStringLiteral("Vocabulary"));
    setProperty("helpTopic", QStringLiteral("vocabulary"));

    mFind = new QLineEdit(this);
    mFind->setObjectName(QStringLiteral("txtFind"));
    mFind->setPlaceholderText(QStringLiteral("Find a word"));
    mFind->setClearButtonEnabled(true);
    // Gives the find box its starting look and tool tip through the same method the controller
    // calls.
    bFindNoMatch(false);
    connect(mFind, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The program's own changes (FindText) are not the user's search.
        if (mController != nullptr && !mSettingFind) {
            mController->txtFind_Change(FromQString(text));
        }
    });
    // The filter reports the find box's focus-in to the controller.
    mFind->installEventFilter(this);
    // Enter runs the controller's Return handler for the find box, with no shift state.
    connect(mFind, &QLineEdit::returnPressed, this, [this] {
        if (mController != nullptr) {
            mController->txtFind_KeyDown(kKeyReturn, 0);
        }
    });

    mWordTree = MakeTree(QStringLiteral("VocabListView"));
    // Two parallel lists with one name per column; the code refers to columns by the names in the
    // first list (widths, ColumnOf and the saved settings).
    mWordModel = new RowListModel(
        {QStringLiteral("Word"), QStringLiteral("PrevLinks"), QStringLiteral("NextLinks"),
         QStringLiteral("Contextual")},
        {QStringLiteral("Word"), QStringLiteral("Previous"), QStringLiteral("Next"),
         QStringLiteral("Contextual")},
        this);
    mWordList = std::make_unique<RowListView>(*mWordTree, *mWordModel);
    // The handler returns the controller's cancel flag; with no controller it returns false.
    mWordModel->LabelEditHandler([this](const std::string&, const std::string& text) {
        bool cancel = false;
        if (mController != nullptr) {
            mController->VocabListView_AfterLabelEdit(cancel, text);
        }
        return cancel;
    });
    mLinkTree = MakeTree(QStringLiteral("LinkListView"));
    mLinkModel = new RowListModel({QStringLiteral("Linked word"), QStringLiteral("Occurences")},
                                  {QStringLiteral("Linked word"), QStringLiteral("Occurences")},
                                  this);
    mLinkList = std::make_unique<RowListView>(*mLinkTree, *mLinkModel);
    // VocabImageList: image 1 marks a word row, image 2 a link row.
    const std::vector<QIcon> icons{style()->standardIcon(QStyle::SP_FileIcon),
                                   style()->standardIcon(QStyle::SP_ArrowRight)};
    mWordModel->Icons(icons);
    mLinkModel->Icons(icons);
    // Minimum widths are set first, then the default widths in twips, with Contextual starting at
    // 0, and the widths saved by an earlier run come last.
    FitColumnsToTheirTexts();
    mWordList->ColumnWidth("Word", 1640);
    mWordList->ColumnWidth("PrevLinks", 590);
    mWordList->ColumnWidth("NextLinks", 590);
    mWordList->ColumnWidth("Contextual", 0);
    mLinkList->ColumnWidth("Linked word", 1440);
    mLinkList->ColumnWidth("Occurences", 1440);
    mWordList->UserWidths(LoadColumnWidths());

    connect(mWordTree, &QTreeView::clicked, this, [this] {
        if (mController != nullptr) {
            mController->VocabListView_Click();
        }
    });
    WireKeys();
    // The controller gets the clicked column's header data as text.
    connect(mWordTree->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (mController != nullptr) {
            mController->VocabListView_ColumnClick(
                mWordModel->headerData(section, Qt::Horizontal).toString().toStdString());
        }
    });
    connect(mLinkTree, &QTreeView::doubleClicked, this, [this] {
        if (mController != nullptr) {
            mController->LinkListView_DblClick();
        }
    });

    // The group's ids 0 to 2 are the indexes objLinkOption_Click and LinkOption use; a
    // QButtonGroup is exclusive by default, so checking one button unchecks the others.
    auto* buttons = new QButtonGroup(this);
    const char* captions[] = {"Previous", "Next", "Contextual"};
    auto* optionRow = new QHBoxLayout;
    optionRow->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("objLinkOption_%1").arg(i));
        button->setCheckable(true);
        buttons->addButton(button, i);
        optionRow->addWidget(button);
        mOptions[static_cast<std::size_t>(i)] = button;
    }
    // Only the user's clicks emit idClicked: LinkOption's setChecked does not, so the controller
    // setting an option does not call back into itself.
    connect(buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (mController != nullptr) {
            mController->objLinkOption_Click(index);
        }
    });
    // The window starts with "Next" (index 1) checked.
    LinkOption(1);

    auto* layout = new QGridLayout(this);
    layout->setColumnStretch(0, 3);  // the word list has more columns than the link list
    layout->setColumnStretch(1, 2);
    layout->addWidget(mFind, 0, 0);
    layout->addLayout(optionRow, 0, 1);
    layout->addWidget(mWordTree, 1, 0);
    layout->addWidget(mLinkTree, 1, 1);
    BuildMenus();
    // The size is fixed in pixels at construction, from the DPI of the screen the window is on at
    // that moment.
    setFixedSize(TwipsToPixelsX(*this, kWidthTwips), TwipsToPixelsY(*this, kHeightTwips));
    MoveWindow(*this, kDesignLeft, kDesignTop);
}

VocabWindowView::~VocabWindowView() = default;

KeyTreeView* VocabWindowView::MakeTree(const QString& name) {
    auto* tree = new KeyTreeView(this);
    tree->setItemDelegate(new CutTextTips(tree));
    tree->setObjectName(name);
    // Mouse releases are filtered on each tree's viewport, where the tree's mouse events arrive.
    tree->viewport()->installEventFilter(this);
    return tree;
}

void VocabWindowView::WireKeys() {
    // Moving the selection with the keyboard is reported to the controller as a click.
    mWordTree->KeySelectHandler([this] {
        if (mController != nullptr) {
            mController->VocabListView_Click();
        }
    });
    mWordTree->KeyHandler([this](const QKeyEvent& key) {
        const std::int32_t code = KeyCode(key);
        // The word list takes only Delete, F2 and the menu keys; for any other key, or with no
        // controller, the handler returns false. Shift+F10 reaches the controller as kKeyF10 with
        // kShiftMask.
        if (mController == nullptr || (code != kKeyDelete && code != kKeyF2 && !IsMenuKey(key))) {
            return false;
        }
        // Running inside WithPopupAt makes a menu that the handler pops up open at the current row
        // instead of at the mouse.
        WithPopupAt(mWordTree, [&] { mController->VocabListView_KeyDown(code, ShiftCode(key.modifiers())); });
        return true;
    });
    mLinkTree->KeyHandler([this](const QKeyEvent& key) {
        const std::int32_t code = KeyCode(key);
        // The link list takes only Return and the menu keys.
        if (mController == nullptr || (code != kKeyReturn && !IsMenuKey(key))) {
            return false;
        }
        WithPopupAt(mLinkTree, [&] { mController->LinkListView_KeyDown(code, ShiftCode(key.modifiers())); });
        return true;
    });
}

void VocabWindowView::WithPopupAt(QTreeView* tree, const std::function<void()>& handler) {
    // mPopupAt is non-null only while the handler runs, which is when PopupMenu reads it.
    mPopupAt = tree;
    handler();
    mPopupAt = nullptr;
}

void VocabWindowView::BuildMenus() {
    mnuVocab = new QMenu(QStringLiteral("&Vocab"), this);
    mnuVocab->setObjectName(QStringLiteral("mnuVocab"));
    QAction* correct = mnuVocab->addAction(QStringLiteral("&Correct"));
    correct->setObjectName(QStringLiteral("mnuVocab_Correct"));
    connect(correct, &QAction::triggered, this, [this] {
        if (mController != nullptr) {
            mController->mnuVocab_Correct_Click();
        }
    });
    QAction* remove = mnuVocab->addAction(QStringLiteral("&Delete"));
    remove->setObjectName(QStringLiteral("mnuVocab_Delete"));
    connect(remove, &QAction::triggered, this, [this] {
        if (mController != nullptr) {
            mController->mnuVocab_Delete_Click();
        }
    });
    mnuConLink = new QMenu(QStringLiteral("ConLink"), this);
    mnuConLink->setObjectName(QStringLiteral("mnuConLink"));
    QAction* weight = mnuConLink->addAction(QStringLiteral("&Adjust Weighting"));
    weight->setObjectName(QStringLiteral("mnuConLink_AdWeight"));
    connect(weight, &QAction::triggered, this, [this] {
        if (mController != nullptr) {
            mController->mnuConLink_AdWeight_Click();
        }
    });
}

// An unknown name gives nullptr, and PopupMenu then does nothing.
QMenu* VocabWindowView::menu(const QString& name) const {
    if (name == QLatin1String("mnuVocab")) {
        return mnuVocab;
    }
    return name == QLatin1String("mnuConLink") ? mnuConLink : nullptr;
}

void VocabWindowView::PopupMenu(const std::string& strMenu) {
    QMenu* popup = menu(QString::fromStdString(strMenu));
    if (popup == nullptr) {
        return;
    }
    // With an override set, the menu is handed to it and never shown.
    if (mPopupOverride) {
        mPopupOverride(*popup);
        return;
    }
    QPoint at = QCursor::pos();
    if (mPopupAt != nullptr) {
        // Opened by a key: under the current row, or at the list's corner when there is none.
        const QRect row = mPopupAt->visualRect(mPopupAt->currentIndex());
        // The visual rect of an invalid current index is invalid, which selects the viewport's
        // top-left corner.
        at = mPopupAt->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
    }
    // exec runs the menu's own event loop and returns only when the menu closes.
    popup->exec(at);
}

bool VocabWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mFind && event->type() == QEvent::FocusIn && mController != nullptr) {
        mController->txtFind_GotFocus();
    }
    if (event->type() == QEvent::MouseButtonRelease && mController != nullptr) {
        // The event type checked above makes this event a QMouseEvent.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::int32_t button = ButtonCode(mouse->button());
        const std::int32_t shift = ShiftCode(mouse->modifiers());
        // Coordinates are relative to the viewport that got the event, in twips at this window's
        // DPI: x = 96 at 96 DPI gives 1440.
        const auto x = static_cast<float>(PixelsToTwipsX(*this, mouse->position().toPoint().x()));
        const auto y = static_cast<float>(PixelsToTwipsY(*this, mouse->position().toPoint().y()));
        if (watched == mWordTree->viewport()) {
            mController->VocabListView_MouseUp(button, shift, x, y);
        } else if (watched == mLinkTree->viewport()) {
            mController->LinkListView_MouseUp(button, shift, x, y);
        }
    }
    // Events are only observed and are always passed on to the base filter.
    return QWidget::eventFilter(watched, event);
}

void VocabWindowView::LinkOption(std::int32_t nIndex) {
    // Indexes outside 0 to 2 are ignored.
    if (nIndex >= 0 && nIndex < static_cast<std::int32_t>(mOptions.size())) {
        mOptions[static_cast<std::size_t>(nIndex)]->setChecked(true);
    }
}

void VocabWindowView::FindText(const std::string& strText) {
    // The flag makes the textChanged handler skip this change, so the program setting the text
    // does not run txtFind_Change.
    mSettingFind = true;
    mFind->setText(ToQString(strText));
    mSettingFind = false;
}

void VocabWindowView::bFindNoMatch(bool bNoMatch) {
    mFind->setProperty("noMatch", bNoMatch);
    // An empty style sheet restores the find box's normal look.
    mFind->setStyleSheet(bNoMatch ? QStringLiteral("QLineEdit { background-color: #ffd7d7; }")
                                  : QString());
    mFind->setToolTip(bNoMatch ? QStringLiteral("No word starts with this text")
                               : QStringLiteral("Type the start of a word to select it; Enter "
                                                "finds the next such word"));
}

// Only the latest refresh is kept. Each call starts a zero-delay timer; the first timer to fire
// runs the kept refresh and clears it, so the later timers find nothing to run. Attach also clears
// it.
void VocabWindowView::RefreshLater(std::function<void()> refresh) {
    mRefresh = std::move(refresh);
    QTimer::singleShot(0, this, [this] {
        if (mRefresh) {
            // Moving the refresh out and clearing it before the call lets a refresh that asks for
            // another refresh store the new one without it being wiped afterwards.
            const std::function<void()> refresh = std::move(mRefresh);
            mRefresh = nullptr;
            refresh();
        }
    });
}

void VocabWindowView::closeEvent(QCloseEvent* event) {
    // A close started by Unload is always accepted; a close by the user is refused when the
    // controller's Form_QueryUnload sets cancel.
    event->setAccepted(MayCloseWindow(mController, mUnloading));
}

void VocabWindowView::Show() {
    show();
    // raise brings a window that is already shown to the front.
    raise();
}

void VocabWindowView::FitColumnsToTheirTexts() {
    // Seven-digit totals and the control words' texts, beside their row icons, fit their
    // columns; so do the captions.
    const QFontMetrics text = mWordTree->fontMetrics();
    const QFontMetrics caption = mWordTree->header()->fontMetrics();
    // The font's line height serves as the padding added to every measured text.
    const int padding = text.height();
    const int icon = mWordTree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The Word column fits a small icon, the padding and the control-word text.
    mWordList->MinimumWidth("Word", icon + padding + text.horizontalAdvance(QStringLiteral(
                                                         "<< Sentence Start >>")));
    for (const char* key : {"PrevLinks", "NextLinks", "Contextual"}) {
        const int column = mWordModel->ColumnOf(key);
        const QString title = mWordModel->headerData(column, Qt::Horizontal).toString();
        // Each count column fits the wider of seven digits and its own caption.
        mWordList->MinimumWidth(key, padding + std::max(text.horizontalAdvance(QStringLiteral("0000000")),
                                                        caption.horizontalAdvance(title)));
    }
    mLinkList->MinimumWidth("Occurences",
                            padding + caption.horizontalAdvance(QStringLiteral("Occurences")));
}

std::map<std::string, int> VocabWindowView::LoadColumnWidths() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                       QStringLiteral("Ovrin"));
    std::map<std::string, int> widths;
    settings.beginGroup(QStringLiteral("VocabColumns"));
    for (const QString& key : settings.childKeys()) {
        const int width = settings.value(key).toInt();
        // Widths of 0 or less, values that do not read as a number (toInt gives 0) and keys that
        // name no word-list column are skipped.
        if (width > 0 && mWordModel->ColumnOf(key.toStdString()) >= 0) {
            widths[key.toStdString()] = width;
        }
    }
    return widths;
}

void VocabWindowView::SaveColumnWidths() {
    const std::map<std::string, int> widths = mWordList->UserWidths();
    // When the user dragged no column, nothing is written, and the widths saved earlier stay as
    // they were.
    if (widths.empty()) {
        return;
    }
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                       QStringLiteral("Ovrin"));
    settings.beginGroup(QStringLiteral("VocabColumns"));
    for (const auto& [key, width] : widths) {
        // QSettings writes these values out by the time it is destroyed at the end of this method.
        settings.setValue(QString::fromStdString(key), width);
    }
}

void VocabWindowView::Unload() {
    // Widths are saved before closing, and mUnloading is set before close() so that closeEvent
    // accepts without asking the controller.
    SaveColumnWidths();
    mUnloading = true;
    close();
}

}  // namespace ovrin::qt
