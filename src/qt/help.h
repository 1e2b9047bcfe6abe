// The help viewer of the desktop program: a window with a Contents tab listing the help file's
// topics and a Topic tab showing the file at a topic. The help file is HTML; each topic starts
// at a heading <h2 id="name">Title</h2>. F1 anywhere in the program opens the topic named by
// the "helpTopic" property of the focused widget or of the nearest widget around it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/help_view.h"

class QListWidget;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace ovrin::qt {

// The topics of a help file's text: (name, title) in the order they stand.
std::vector<std::pair<QString, QString>> HelpTopics(const QString& html);

class Help : public QObject, public HelpView {
    Q_OBJECT

public:
    Help();
    ~Help() override;

    // Makes F1 open context help in every window of the application.
    void CatchF1();

    void HelpFile(const std::string& strPath) override { mstrHelpFile = strPath; }
    void ShowContents() override;
    void ContextHelp() override;
    void Unload() override;
    // Opens the file at a topic; an unknown topic shows the contents.
    void ShowTopic(const QString& topic);

    const std::string& strHelpFile() const { return mstrHelpFile; }
    // The help window, once shown; for tests.
    QWidget* window() const { return mWindow.data(); }
    QTabWidget* tabs() const { return mTabs; }
    QListWidget* contents() const { return mContents; }
    QTextBrowser* browser() const { return mBrowser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the window and reads the file, the first time and whenever the file changed.
    void Load();

    std::string mstrHelpFile;
    std::string mstrLoaded;
    // Shows the window over everything, and lets it be used beside a modal dialog.
    void Present();
    void PlaceBeside(const QWidget& dialog);
    // Owned here, except while it belongs to a modal dialog, which may take it along.
    QPointer<QWidget> mWindow;
    QPointer<QWidget> mDialog;  // the modal dialog it stands beside, if any
    QTabWidget* mTabs = nullptr;
    QListWidget* mContents = nullptr;
    QTextBrowser* mBrowser = nullptr;
    std::vector<std::pair<QString, QString>> mTopics;
    QString mHtml;
};

}  // namespace ovrin::qt
