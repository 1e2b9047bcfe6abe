// The main window's widgets: menus, toolbar, transcript, input area and status bar. It only
// shows what its controller tells it and passes the user's actions on to the controller's
// handlers.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <array>

#include "qt/twips.h"
#include "shell/main_view.h"

class QAction;
class QLabel;
class QPlainTextEdit;

namespace ovrin {
class frmMain;
}

namespace ovrin::qt {

class MainWindowView : public QMainWindow, public PlacedWindow<MainView> {
    Q_OBJECT

public:
    explicit MainWindowView(QWidget* parent = nullptr);

    // The controller whose handlers the window's actions run; it must outlive the window's
    // use, or be detached with nullptr.
    void Attach(frmMain* controller) { mController = controller; }

    // WindowView
    void Show() override;
    void Hide() override;
    void Unload() override;
    bool bVisible() const override { return isVisible(); }

    // ToolbarView
    bool bButtonPressed(const std::string& strKey) const override;
    void bButtonPressed(const std::string& strKey, bool bPressed) override;
    bool bButtonEnabled(const std::string& strKey) const override;
    void bButtonEnabled(const std::string& strKey, bool bEnabled) override;

    // StatusBarView
    void PanelText(std::int32_t nPanel, const std::string& strText) override;

    // MainView
    void AppendConversation(const std::string& strText) override;
    std::string InputText() const override;
    void ClearInput() override;
    void Caption(const std::string& strCaption) override;
    void Close() override;
    void bMenuEnabled(const std::string& strName, bool bEnabled) override;

    // The widgets, for the tests that drive the real window.
    QPlainTextEdit* conversationArea() const { return mOutput; }
    QPlainTextEdit* inputArea() const { return mUser; }
    QAction* toolbarButton(const QString& key) const { return mButtons.value(key); }
    QAction* menuItem(const QString& name) const { return mMenuItems.value(name); }
    QLabel* statusPanel(int panel) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    // The standard keys of a desktop program's commands, shown in the menus.
    void AddShortcuts();
    void BuildToolbar();
    void BuildCentralArea();
    void BuildStatusBar();
    // Connects every menu item to its handler of the controller.
    void WireMenuCommands();
    QAction* AddMenuItem(QMenu* menu, const QString& caption, const QString& name);
    QAction* Button(const std::string& strKey) const;

    frmMain* mController = nullptr;
    bool mUnloading = false;
    QPlainTextEdit* mOutput = nullptr;
    QPlainTextEdit* mUser = nullptr;
    std::array<QLabel*, 3> mPanels{};
    QHash<QString, QAction*> mButtons;
    QHash<QString, QAction*> mMenuItems;
};

}  // namespace ovrin::qt
