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
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/vocab_window.h"
#include "shell/window_view.h"

namespace ovrin::qt {
namespace {

constexpr std::int32_t kWidthTwips = 7725;
constexpr std::int32_t kHeightTwips = 4785;
constexpr std::int32_t kDesignLeft = 6870;
constexpr std::int32_t kDesignTop = 1425;

// Mouse buttons and shift states as the handlers take them.
std::int32_t ButtonCode(Qt::MouseButton button) {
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
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

}  // namespace

VocabWindowView::VocabWindowView(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("frmVocab"));
    setWindowTitle(QStringLiteral("Vocabulary"));
    setProperty("helpTopic", QStringLiteral("vocabulary"));

    mFind = new QLineEdit(this);
    mFind->setObjectName(QStringLiteral("txtFind"));
    mFind->setPlaceholderText(QStringLiteral("Find a word"));
    mFind->setToolTip(QStringLiteral("Type a word to select it in the list"));
    connect(mFind, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (mController != nullptr) {
            mController->txtFind_Change(FromQString(text));
        }
    });

    mWordTree = MakeTree(QStringLiteral("VocabListView"));
    mWordModel = new RowListModel(
        {QStringLiteral("Word"), QStringLiteral("PrevLinks"), QStringLiteral("NextLinks"),
         QStringLiteral("Contextual")},
        {QStringLiteral("Word"), QStringLiteral("Previous"), QStringLiteral("Next"),
         QStringLiteral("Contextual")},
        this);
    mWordList = std::make_unique<RowListView>(*mWordTree, *mWordModel);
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
    mWordList->ColumnWidth("Word", 1640);
    mWordList->ColumnWidth("PrevLinks", 590);
    mWordList->ColumnWidth("NextLinks", 590);
    mWordList->ColumnWidth("Contextual", 0);
    mLinkList->ColumnWidth("Linked word", 1440);
    mLinkList->ColumnWidth("Occurences", 1440);

    connect(mWordTree, &QTreeView::clicked, this, [this] {
        if (mController != nullptr) {
            mController->VocabListView_Click();
        }
    });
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
    connect(buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (mController != nullptr) {
            mController->objLinkOption_Click(index);
        }
    });
    LinkOption(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(mFind, 0, 0);
    layout->addLayout(optionRow, 0, 1);
    layout->addWidget(mWordTree, 1, 0);
    layout->addWidget(mLinkTree, 1, 1);
    BuildMenus();
    setFixedSize(TwipsToPixelsX(*this, kWidthTwips), TwipsToPixelsY(*this, kHeightTwips));
    MoveWindow(*this, kDesignLeft, kDesignTop);
}

VocabWindowView::~VocabWindowView() = default;

QTreeView* VocabWindowView::MakeTree(const QString& name) {
    auto* tree = new QTreeView(this);
    tree->setObjectName(name);
    tree->viewport()->installEventFilter(this);
    return tree;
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
    if (mPopupOverride) {
        mPopupOverride(*popup);
        return;
    }
    popup->exec(QCursor::pos());
}

bool VocabWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && mController != nullptr) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::int32_t button = ButtonCode(mouse->button());
        const std::int32_t shift = ShiftCode(mouse->modifiers());
        const auto x = static_cast<float>(PixelsToTwipsX(*this, mouse->position().toPoint().x()));
        const auto y = static_cast<float>(PixelsToTwipsY(*this, mouse->position().toPoint().y()));
        if (watched == mWordTree->viewport()) {
            mController->VocabListView_MouseUp(button, shift, x, y);
        } else if (watched == mLinkTree->viewport()) {
            mController->LinkListView_MouseUp(button, shift, x, y);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VocabWindowView::LinkOption(std::int32_t nIndex) {
    if (nIndex >= 0 && nIndex < static_cast<std::int32_t>(mOptions.size())) {
        mOptions[static_cast<std::size_t>(nIndex)]->setChecked(true);
    }
}

void VocabWindowView::RefreshLater(std::function<void()> refresh) {
    mRefresh = std::move(refresh);
    QTimer::singleShot(0, this, [this] {
        if (mRefresh) {
            const std::function<void()> refresh = std::move(mRefresh);
            mRefresh = nullptr;
            refresh();
        }
    });
}

void VocabWindowView::closeEvent(QCloseEvent* event) {
    event->setAccepted(MayCloseWindow(mController, mUnloading));
}

void VocabWindowView::Show() {
    show();
    raise();
}

void VocabWindowView::Unload() {
    mUnloading = true;
    close();
}

}  // namespace ovrin::qt
