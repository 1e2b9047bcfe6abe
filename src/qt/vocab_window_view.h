// The vocabulary browser's widgets: the find box and the word list on the left, the three
// option buttons and the link list on the right, and the two popup menus. It only shows what
// its controller tells it and passes the user's actions on to the controller's handlers.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <memory>

#include "qt/key_tree_view.h"
#include "qt/row_list_model.h"
#include "qt/twips.h"
#include "shell/vocab_view.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;

namespace ovrin {
class frmVocab;
}

namespace ovrin::qt {

class VocabWindowView : public QWidget, public PlacedWindow<VocabView> {
    Q_OBJECT

public:
    // A tool window that stays above its owner and out of the task bar.
    explicit VocabWindowView(QWidget* owner = nullptr);
    ~VocabWindowView() override;

    // The controller whose handlers the window's actions run; it must outlive the window's
    // use, or be detached with nullptr.
    void Attach(frmVocab* controller) {
        mController = controller;
        mRefresh = nullptr;  // a refresh asked for by a controller that is gone never runs
    }

    // WindowView
    void Show() override;
    void Hide() override { hide(); }
    void Unload() override;
    bool bVisible() const override { return isVisible(); }

    // PopupMenuView
    void PopupMenu(const std::string& strMenu) override;

    // VocabView
    ListView& VocabListView() override { return *mWordList; }
    ListView& LinkListView() override { return *mLinkList; }
    void LinkOption(std::int32_t nIndex) override;
    void FindText(const std::string& strText) override;
    void bFindNoMatch(bool bNoMatch) override;
    void RefreshLater(std::function<void()> refresh) override;

    // The widgets, for the tests that drive the real window.
    QTreeView* wordTree() const { return mWordTree; }
    QTreeView* linkTree() const { return mLinkTree; }
    RowListModel* wordModel() const { return mWordModel; }
    RowListModel* linkModel() const { return mLinkModel; }
    QLineEdit* findBox() const { return mFind; }
    QPushButton* linkOptionButton(int index) const { return mOptions[static_cast<std::size_t>(index)]; }
    QMenu* menu(const QString& name) const;
    // What the next popup does instead of showing itself: for tests, which cannot click into
    // a menu's own event loop. Empty shows the menu.
    void PopupOverride(std::function<void(QMenu&)> override) { mPopupOverride = std::move(override); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    KeyTreeView* MakeTree(const QString& name);
    void WireKeys();
    void FitColumnsToTheirTexts();
    // Column widths the user dragged, kept between runs.
    std::map<std::string, int> LoadColumnWidths();
    void SaveColumnWidths();
    // Runs a handler of the controller that may pop up a menu: the menu then opens at the
    // current row of tree instead of at the mouse.
    void WithPopupAt(QTreeView* tree, const std::function<void()>& handler);

    frmVocab* mController = nullptr;
    std::function<void()> mRefresh;  // the refresh waiting for the event loop, if any
    bool mUnloading = false;
    bool mSettingFind = false;
    QLineEdit* mFind = nullptr;
    KeyTreeView* mWordTree = nullptr;
    KeyTreeView* mLinkTree = nullptr;
    QTreeView* mPopupAt = nullptr;  // where the next popup opens, when not at the mouse
    RowListModel* mWordModel = nullptr;
    RowListModel* mLinkModel = nullptr;
    std::unique_ptr<RowListView> mWordList;
    std::unique_ptr<RowListView> mLinkList;
    std::array<QPushButton*, 3> mOptions{};
    QMenu* mnuVocab = nullptr;
    QMenu* mnuConLink = nullptr;
    std::function<void(QMenu&)> mPopupOverride;
};

}  // namespace ovrin::qt
