// The properties and options dialogs and the About box as Qt shows them. A FormDialog holds a
// tab strip over pages and named controls; its events (clicks, Ctrl+Tab seen before the
// focused control, leaving a field, closing) go to the controller attached to it. FormMaker
// makes a fresh dialog for each opening and keeps the one About box.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "qt/twips.h"
#include "shell/form_view.h"

class QTabBar;

namespace ovrin::qt {

struct TabInfo {
    const char* caption;
    const char* key;
    const char* tooltip;
    const char* helpTopic;
};

class FormDialog : public QDialog, public PlacedWindow<FormView> {
    Q_OBJECT

public:
    // A fixed dialog of that size in twips, with the tabs over one page each (named
    // "picOptions_0", ...) and the buttons OK, Cancel and Help below.
    FormDialog(QWidget* owner, const QString& name, const QString& caption,
               const QString& tabStripName, std::int32_t widthTwips, std::int32_t heightTwips,
               const std::vector<TabInfo>& tabs);

    QWidget* Page(int index) const { return mPages[static_cast<std::size_t>(index)]; }
    // Once the pages are filled: frames kept to the top, and the Tab order set (the page's
    // controls, then OK, Cancel, Help).
    void FinishPages();
    // Puts the focus, visibly, on the first control of the page shown.
    void FocusFirstControl();
    QTabBar* tabStrip() const { return mTabs; }

    // WindowView
    void Show() override { show(); }
    void Hide() override { hide(); }
    void Unload() override;
    bool bVisible() const override { return isVisible(); }

    // TabStripView
    std::int32_t nTabCount() const override;
    std::int32_t nSelectedTab() const override;
    void nSelectedTab(std::int32_t nIndex) override;

    // FormView
    void Attach(FormEvents* events) override;
    std::string Text(const std::string& strControl) const override;
    void Text(const std::string& strControl, const std::string& strText) override;
    bool bValue(const std::string& strControl) const override;
    void bValue(const std::string& strControl, bool bValue) override;
    void bEnabled(const std::string& strControl, bool bEnabled) override;
    void bPageVisible(std::int32_t nPage, bool bVisible) override;
    void ShowModal() override;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Control(const std::string& name) const;

    FormEvents* mEvents = nullptr;
    QTabBar* mTabs = nullptr;
    std::vector<QWidget*> mPages;
    bool mUnloading = false;
};

std::unique_ptr<FormDialog> MakePropertiesDialog(QWidget* owner);
std::unique_ptr<FormDialog> MakeOptionsDialog(QWidget* owner);

class AboutBox : public QDialog, public PlacedWindow<AboutView> {
    Q_OBJECT

public:
    AboutBox();

    void Show() override;
    void Hide() override { hide(); }
    void Unload() override { close(); }
    bool bVisible() const override { return isVisible(); }
    void Caption(const std::string& strCaption) override;
    void Label(const std::string& strLabel, const std::string& strText) override;
};

class FormMaker : public FormFactory {
public:
    // The dialogs are owned by owner's window for their modal run; it must outlive them.
    explicit FormMaker(QWidget* owner) : mOwner(owner) {}
    std::unique_ptr<FormView> NewProperties() override { return MakePropertiesDialog(mOwner); }
    std::unique_ptr<FormView> NewOptions() override { return MakeOptionsDialog(mOwner); }
    AboutView& About() override;
    void UnloadAll() override;
    AboutBox* aboutBox() const { return mAbout.get(); }

private:
    QWidget* mOwner;
    std::unique_ptr<AboutBox> mAbout;
};

}  // namespace ovrin::qt
