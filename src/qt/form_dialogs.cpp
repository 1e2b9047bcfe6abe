/*
 * Builds the tabbed modal settings dialogs and the About box from Qt widgets, and passes their
 * user events to a controller. FormDialog puts a tab bar above overlapping pages, one per TabInfo,
 * with OK, Cancel and Help below. The Make functions fill the pages with frames and named
 * controls, then call FinishPages to fix the layout and the tab order. Attach then sends every
 * button click, key press and focus loss to FormEvents under the control's object name, and the
 * getters and setters find controls by that same name. FormMaker creates the About box on first
 * use and keeps it.
 */
#include "qt/form_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/app_icon.h"
#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/about_box.h"

namespace ovrin::qt {
namespace {

// Folds Qt's modifier flags into one mask. For example, Ctrl+Shift gives kShiftMask|kCtrlMask, and
// other modifiers such as Meta are dropped.
std::int32_t ShiftState(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? kShiftMask : 0) |
           ((modifiers & Qt::ControlModifier) ? kCtrlMask : 0) |
           ((modifiers & Qt::AltModifier) ? kAltMask : 0);
}

// Sets the object name that Control later searches for, plus an optional help topic. It returns
// the widget so the call can nest inside another.
template <typename T>
T* Named(QWidget* parent, T* widget, const char* name, const char* helpTopic = nullptr) {
    widget->setObjectName(QString::fromLatin1(name));
    if (helpTopic != nullptr) {
        widget->setProperty("helpTopic", QString::fromLatin1(helpTopic));
    }
    Q_UNUSED(parent);
    return widget;
}

// Adds a captioned group box with its own vertical layout to the page's layout, so the page must
// already have a layout, as every FormDialog page does.
QGroupBox* Frame(QWidget* page, const char* caption) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), page);
    new QVBoxLayout(frame);
    page->layout()->addWidget(frame);
    return frame;
}

// Stacks the widget below those already in the frame; this relies on the layout that Frame gave
// the frame.
template <typename T>
T* InFrame(QGroupBox* frame, T* widget) {
    frame->layout()->addWidget(widget);
    return widget;
}

// A label beside its field, in reading order; the label names the field for the keyboard too.
template <typename T>
T* LabelledField(QGroupBox* frame, QLabel* label, T* field) {
    // Each row gets its own form layout nested in the frame's vertical layout, so labelled rows
    // and plain controls can mix in the order they are added.
    auto* row = new QFormLayout;
    row->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    label->setBuddy(field);
    row->addRow(label, field);
    // The cast holds because Frame always gives a frame a QVBoxLayout.
    static_cast<QVBoxLayout*>(frame->layout())->addLayout(row);
    return field;
}

// A field for a number of a few digits: as wide as those digits, no wider.
template <typename T>
T* Narrow(T* field, int digits) {
    // For 4 digits this is the width of "0000" plus two line heights. A combo box gets 24 pixels
    // more for its drop-down arrow.
    const int width = field->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0')));
    field->setFixedWidth(width + field->fontMetrics().height() * 2 +
                         (qobject_cast<QComboBox*>(field) != nullptr ? 24 : 0));
    return field;
}

}  // namespace

FormDialog::FormDialog(QWidget* owner, const QString& name, const QString& caption,
                       const QString& tabStripName, std::int32_t widthTwips,
                       std::int32_t heightTwips, const std::vector<TabInfo>& tabs)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // A bare QTabBar only records the selected tab; changing tab does not switch pages here, and
    // only bPageVisible shows or hides them.
    mTabs = new QTabBar(this);
    mTabs->setObjectName(tabStripName);
    mTabs->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(mTabs);
    // Every page sits in the same grid cell (0,0), so pages overlap and visibility alone decides
    // which one is seen; only page 0 starts visible.
    auto* pages = new QGridLayout;
    layout->addLayout(pages, 1);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const int tab = mTabs->addTab(QString::fromLatin1(tabs[i].caption));
        mTabs->setTabToolTip(tab, QString::fromLatin1(tabs[i].tooltip));
        mTabs->setTabData(tab, QString::fromLatin1(tabs[i].key));
        auto* page = new QWidget(this);
        // Pages are named by position, starting at picOptions_0.
        page->setObjectName(QStringLiteral("picOptions_%1").arg(i));
        page->setProperty("helpTopic", QString::fromLatin1(tabs[i].helpTopic));
        new QVBoxLayout(page);
        pages->addWidget(page, 0, 0);
        page->setVisible(i == 0);
        mPages.push_back(page);
    }
    // The handler is connected after the tabs are added, so building the bar sends no TabClick.
    // Later changes by mouse, keyboard or nSelectedTab do send it.
    connect(mTabs, &QTabBar::currentChanged, this, [this] {
        if (mEvents != nullptr) {
            mEvents->TabClick();
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // These buttons do nothing until Attach connects their clicks to the controller by name.
    for (const char* button : {"cmdOK", "cmdCancel", "cmdHelp"}) {
        const QString buttonName = QString::fromLatin1(button);
        // mid(3) drops the three-letter prefix, so cmdOK is captioned OK and cmdHelp is captioned
        // Help.
        auto* push = new QPushButton(buttonName.mid(3), this);
        push->setObjectName(buttonName);
        // No button is default, so Enter does not press a button by itself. Once Attach has run,
        // the key still reaches the controller as KeyDown.
        push->setAutoDefault(false);
        push->setDefault(false);
        buttons->addWidget(push);
    }
    layout->addLayout(buttons);
    // The size is given in twips and converted to pixels separately for each axis.
    setFixedSize(TwipsToPixelsX(*this, widthTwips), TwipsToPixelsY(*this, heightTwips));
}

// Must run once, after all controls are added: only controls that exist at that moment join the
// tab order.
void FormDialog::FinishPages() {
    // Frames keep to the top of their page, in the order they were added.
    for (QWidget* page : mPages) {
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    }
    // Tab goes through the page's controls, then OK, Cancel and Help, then the tab strip.
    QList<QWidget*> chain;
    for (QWidget* page : mPages) {
        // The search is recursive, so controls inside frames count. Labels, which take no Tab
        // focus, are left out.
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if ((control->focusPolicy() & Qt::TabFocus) != 0) {
                chain << control;
            }
        }
    }
    for (const char* button : {"cmdOK", "cmdCancel", "cmdHelp"}) {
        chain << findChild<QWidget*>(QString::fromLatin1(button));
    }
    chain << mTabs;
    // setTabOrder links one pair of neighbours per call, so a chain of n widgets needs n-1 calls.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        setTabOrder(chain[i], chain[i + 1]);
    }
    // This is connected after the TabClick handler on the same signal, so it runs second. The
    // controller can switch pages first, and focus then goes to the page now shown.
    connect(mTabs, &QTabBar::currentChanged, this, [this] { FocusFirstControl(); });
}

void FormDialog::FocusFirstControl() {
    // The first control of the page shown; of a set of option buttons, the one selected.
    for (const bool strict : {true, false}) {
        for (QWidget* page : mPages) {
            // If every page is hidden or no control qualifies, focus stays where it was.
            if (page->isHidden()) {
                continue;
            }
            for (QWidget* control : page->findChildren<QWidget*>()) {
                const auto* option = qobject_cast<QRadioButton*>(control);
                if ((control->focusPolicy() & Qt::TabFocus) == 0 || !control->isEnabled() ||
                    (strict && option != nullptr && !option->isChecked())) {
                    continue;
                }
                // Shown as keyboard focus, so that the user sees where typing goes.
                setAttribute(Qt::WA_KeyboardFocusChange);
                control->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

void FormDialog::Attach(FormEvents* events) {
    mEvents = events;
    // Every click and key reaches the controller; the dialog sees keys before its controls.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Removing before installing, and disconnecting before connecting, means a second Attach
        // replaces the filters and handlers instead of doubling them. Only children that exist at
        // the time are covered.
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        disconnect(button, &QAbstractButton::clicked, this, nullptr);
        // The name is copied at connect time, so a click reports the name the button had when
        // Attach ran.
        const std::string control = button->objectName().toStdString();
        connect(button, &QAbstractButton::clicked, this, [this, control] {
            if (mEvents != nullptr) {
                mEvents->Click(control);
            }
        });
    }
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    // Without a controller, events pass through untouched.
    if (mEvents == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Backtab both go to the controller as kKeyTab; every other key goes as Qt's own
        // key code. The event still reaches the control unless it is Ctrl+Tab.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const std::int32_t shift = ShiftState(key->modifiers());
        mEvents->KeyDown(tab ? kKeyTab : key->key(), shift);
        // Ctrl+Tab changes the tab; it is not also a move of the focus.
        if (tab && (shift & kCtrlMask) != 0) {
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !mUnloading) {
        mEvents->LostFocus(watched->objectName().toStdString());
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* FormDialog::Control(const std::string& name) const {
    // Searches all descendants by object name and returns nullptr when none matches; the getters
    // and setters below then do nothing or return an empty value.
    return findChild<QWidget*>(QString::fromStdString(name));
}

// Reads line edits, combo boxes and labels; any other control, or an unknown name, gives an empty
// string.
std::string FormDialog::Text(const std::string& strControl) const {
    QWidget* control = Control(strControl);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return FromQString(edit->text());
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return FromQString(combo->currentText());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return FromQString(label->text());
    }
    return {};
}

void FormDialog::Text(const std::string& strControl, const std::string& strText) {
    QWidget* control = Control(strControl);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(ToQString(strText));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // setEditText sets the typed text of an editable combo such as cmbThreshold, so a value
        // that is not in its list can be shown.
        combo->setEditText(ToQString(strText));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ToQString(strText));
    }
}

// True only for a checked button; an unknown name or a non-button gives false.
bool FormDialog::bValue(const std::string& strControl) const {
    const auto* button = qobject_cast<QAbstractButton*>(Control(strControl));
    return button != nullptr && button->isChecked();
}

void FormDialog::bValue(const std::string& strControl, bool bValue) {
    auto* button = qobject_cast<QAbstractButton*>(Control(strControl));
    if (button == nullptr) {
        return;
    }
    // An option button can only be cleared with its group's exclusivity off for a moment.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(bValue);
    // The group's earlier setting is restored, so the user's clicks stay exclusive. Clearing an
    // option this way can leave its group with nothing selected.
    button->setAutoExclusive(exclusive);
}

void FormDialog::bEnabled(const std::string& strControl, bool bEnabled) {
    if (QWidget* control = Control(strControl)) {
        control->setEnabled(bEnabled);
    }
}

void FormDialog::bPageVisible(std::int32_t nPage, bool bVisible) {
    // Pages count from 0 here, while the tab methods count from 1, so tab 2 is page 1.
    // Out-of-range pages are ignored, and a hidden page is disabled too.
    if (nPage >= 0 && static_cast<std::size_t>(nPage) < mPages.size()) {
        mPages[static_cast<std::size_t>(nPage)]->setVisible(bVisible);
        mPages[static_cast<std::size_t>(nPage)]->setEnabled(bVisible);
    }
}

std::int32_t FormDialog::nTabCount() const {
    return mTabs->count();
}

std::int32_t FormDialog::nSelectedTab() const {
    // Counts from 1, so the first tab gives 1; an empty bar gives 0 because currentIndex is then
    // -1.
    return mTabs->currentIndex() + 1;
}

void FormDialog::nSelectedTab(std::int32_t nIndex) {
    // Takes a 1-based index, so 1 selects the first tab. A change sends TabClick through the
    // constructor's handler.
    mTabs->setCurrentIndex(nIndex - 1);
}

void FormDialog::ShowModal() {
    // The flag is cleared so that a dialog shown again after Unload reports focus loss and close
    // requests to the controller again. exec blocks until done is called.
    mUnloading = false;
    FocusFirstControl();
    // Activating the window takes the keyboard look off the focus: it is put back once the
    // dialog is up.
    QTimer::singleShot(0, this, [this] { FocusFirstControl(); });
    exec();
}

void FormDialog::Unload() {
    // The flag is set before done, which silences LostFocus while widgets lose focus during the
    // close and lets a later reject close the dialog directly.
    mUnloading = true;
    done(QDialog::Rejected);
}

void FormDialog::reject() {
    // Escape and the close box both call reject. With a controller attached they only send
    // QueryUnload, and the dialog stays open unless something calls Unload.
    if (mEvents != nullptr && !mUnloading) {
        mEvents->QueryUnload();
        return;
    }
    QDialog::reject();
}

std::unique_ptr<FormDialog> MakePropertiesDialog(QWidget* owner) {
    // A 6150 by 4920 twip dialog whose pages 0 to 2 follow the tabs in the order listed.
    auto dialog = std::make_unique<FormDialog>(
        owner, QStringLiteral("frmProperties"), QStringLiteral("Ovrin Properties"),
        QStringLiteral("tbsProperties"), 6150, 4920,
        std::vector<TabInfo>{
            {"Personal", "Personal", "Set Personal details for Ovrin", "properties-personal"},
            {"Analysis", "Analysis", "Set Options for Sentence Analysis", "properties-analysis"},
            {"Responses", "Responses", "Set Options for Ovrin Responses", "properties-responses"}});
    FormDialog* d = dialog.get();
    d->setProperty("helpTopic", QStringLiteral("properties"));

    QGroupBox* personal = Frame(d->Page(0), "Personal");
    LabelledField(personal,
                  Named(d, new QLabel(QStringLiteral("Ovrin's Name:"), personal), "lblName"),
                  Named(d, new QLineEdit(personal), "txtName", "properties-name"));

    QGroupBox* context = Frame(d->Page(1), "Contextualisation");
    auto* minSize = Named(d, new QLineEdit(context), "txtMinConSize", "properties-minconsize");
    // At most 4 characters can be typed, which matches the 4-digit width Narrow gives the field.
    minSize->setMaxLength(4);
    LabelledField(context,
                  Named(d, new QLabel(QStringLiteral("Minimum word size for contextualisation"),
                                      context),
                        "lblMinConSize"),
                  Narrow(minSize, 4));

    QGroupBox* contextual = Frame(d->Page(2), "Contextual");
    InFrame(contextual, Named(d, new QCheckBox(QStringLiteral("Reply using contextual links?"),
                                               contextual),
                              "chkContext", "properties-context"));
    InFrame(contextual, Named(d, new QCheckBox(QStringLiteral("Ignore words in exclusion file?"),
                                               contextual),
                              "chkExclude", "properties-exclude"));
    QGroupBox* length = Frame(d->Page(2), "Reply Length");
    InFrame(length, Named(d, new QCheckBox(QStringLiteral("Limit reply length?"), length),
                          "chkLimReply", "properties-replylength"));
    LabelledField(
        length,
        Named(d, new QLabel(QStringLiteral("Preferred Maximum Reply Length"), length),
              "lblPrefMaxReply"),
        Narrow(Named(d, new QLineEdit(length), "txtPrefMaxReply", "properties-replylength"), 5));
    auto* threshold = Named(d, new QComboBox(length), "cmbThreshold", "properties-threshold");
    // Editable, so any value can be typed; the list offers eleven entries, 0, 10 and so on up to
    // 100.
    threshold->setEditable(true);
    for (int percent = 0; percent <= 100; percent += 10) {
        threshold->addItem(QString::number(percent));
    }
    LabelledField(length,
                  Named(d, new QLabel(QStringLiteral("Threshold for start and end words (%)"),
                                      length),
                        "lblThreshold"),
                  Narrow(threshold, 5));
    // Called after every control is added, so all of them take part in the tab order.
    d->FinishPages();
    return dialog;
}

std::unique_ptr<FormDialog> MakeOptionsDialog(QWidget* owner) {
    auto dialog = std::make_unique<FormDialog>(
        owner, QStringLiteral("frmOptions"), QStringLiteral("Options"),
        QStringLiteral("tbsOptions"), 6180, 4965,
        std::vector<TabInfo>{
            {"Analysis", "tabAnalysis", "Options for managing the way Ovrins analyze sentences",
             "options-analysis"},
            {"Load", "tabLoad", "Set Options for Loading Ovrins", "options-load"},
            {"Logging", "tabLogging", "Set options for logging conversations",
             "options-logging"}});
    FormDialog* d = dialog.get();
    d->setProperty("helpTopic", QStringLiteral("options"));

    QGroupBox* level = Frame(d->Page(0), "Reporting Level");
    const char* levels[][2] = {
        {"radRepNone", "None"}, {"radRepLow", "Low"}, {"radRepMed", "Medium"}, {"radRepHigh", "High"}};
    // The four option buttons share one frame as their parent, which makes them exclusive among
    // themselves; none starts checked.
    for (const auto& button : levels) {
        InFrame(level, Named(d, new QRadioButton(QString::fromLatin1(button[1]), level), button[0],
                             "options-analysis"));
    }
    QGroupBox* speech = Frame(d->Page(1), "Speech");
    InFrame(speech, Named(d, new QCheckBox(QStringLiteral("Say a sentence on loading"), speech),
                          "chkSpeakOnLoad", "options-load"));
    QGroupBox* logging = Frame(d->Page(2), "Logging");
    InFrame(logging,
            Named(d,
                  new QCheckBox(
                      QStringLiteral("Automatically log conversations if logfile selected"),
                      logging),
                  "chkAutoLog", "options-logging"));
    // A separate frame gives radReplace and radAppend their own exclusive pair, apart from the
    // reporting-level buttons.
    QGroupBox* fileOptions = Frame(d->Page(2), "File Options");
    InFrame(fileOptions,
            Named(d, new QRadioButton(QStringLiteral("Replace old log when recording"), fileOptions),
                  "radReplace", "options-logging"));
    InFrame(fileOptions,
            Named(d, new QRadioButton(QStringLiteral("Append new log to old log"), fileOptions),
                  "radAppend", "options-logging"));
    d->FinishPages();
    return dialog;
}

// It has no owner and no modal flag: it is a top-level window shown through Show, not exec.
AboutBox::AboutBox() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setProperty("helpTopic", QStringLiteral("about"));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    // The icon spans the first three rows of column 0, and the labels run down column 1 beside it.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    int row = 0;
    // The labels start empty; Label fills them in by object name.
    for (const char* name : {"lblTitle", "lblVersion", "lblCreateDate", "lblDescription",
                             "lblDetails"}) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        layout->addWidget(label, row++, 1);
    }
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1_%1").arg(i));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        layout->addWidget(line, row++, 0, 1, 2);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    layout->addWidget(ok, row, 1, Qt::AlignRight);
    // OK is both the default and the cancel button: Enter and Escape close the box too.
    connect(ok, &QPushButton::clicked, this, [this] { frmAbout(*this).cmdOK_Click(); });
    setFixedSize(TwipsToPixelsX(*this, 5730), TwipsToPixelsY(*this, 3390));
}

void AboutBox::Show() {
    show();
    raise();
    activateWindow();
}

void AboutBox::Caption(const std::string& strCaption) {
    setWindowTitle(ToQString(strCaption));
}

void AboutBox::Label(const std::string& strLabel, const std::string& strText) {
    // An unknown label name is ignored.
    if (auto* label = findChild<QLabel*>(QString::fromStdString(strLabel))) {
        label->setText(ToQString(strText));
    }
}

AboutView& FormMaker::About() {
    // The box is created on the first call and kept, so later calls return the same box with
    // whatever text its labels last held.
    if (!mAbout) {
        mAbout = std::make_unique<AboutBox>();
    }
    return *mAbout;
}

void FormMaker::UnloadAll() {
    // Only an About box that already exists is unloaded; none is created just to unload it.
    if (mAbout) {
        mAbout->Unload();
    }
}

}  // namespace ovrin::qt
