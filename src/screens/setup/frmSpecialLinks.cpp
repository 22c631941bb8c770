/*
 * Edits request links, each tying a source call type on a source day to a destination call type on
 * a destination day, with holiday conditions, flags and the people the link applies to. Form_Load
 * reads the active call types, people and stored links into the DataStore. It fills the lists and
 * builds one checkbox per person inside a ScrollingRows frame. Choosing a list entry loads that
 * stored row into the editor; New starts an unsaved row one past the end; Save writes the editor
 * into nSpecialLinks and the people links and stores the row. nLinkSelRow is shared by all of
 * these: 0 means no link in the editor, 1..n a stored row, n + 1 a new link. Any step that would
 * leave the editor asks first through ConfirmUnsavedLink.
 */
#include "screens/setup/frmSpecialLinks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/BasicMath.h"
#include "common/Questions.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/ScrollingRows.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/setup/RequestLinks.h"

namespace veltrano {
namespace {

// Title of the Yes/No/Cancel question that ConfirmUnsavedLink asks.
constexpr char kQuestionTitle[] = "Veltrano - SpecialLinks";
// Also used as the gap between the Select all and Clear all buttons in LayoutPeopleList.
constexpr int kRowLeft = 12;  // pixels from the frame's left edge

}  // namespace

frmSpecialLinks::frmSpecialLinks(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmSpecialLinks");
    setWindowTitle("Request Links");
    SetDesignTag(this, 11055, 15270);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    Form_Load();
}

void frmSpecialLinks::buildControls() {
    auto label = [](QWidget* parent, const char* name, const QString& caption) {
        auto* l = named<QLabel>(parent, name, caption);
        SetDesignFont(l, "Arial", 9.75);
        return l;
    };
    auto list = [](QWidget* parent, const char* name) {
        auto* c = named<QComboBox>(parent, name);
        SetDesignFont(c, "Arial", 9.75);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
        return c;
    };
    auto checkBox = [](QWidget* parent, const char* name, const QString& caption) {
        auto* c = named<QCheckBox>(parent, name, caption);
        SetDesignFont(c, "Arial", 9.75);
        return c;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption) {
        auto* b = named<QPushButton>(parent, name, caption);
        SetDesignFont(b, "Arial", 9.75);
        // Enter is handled by keyPressEvent, not by whichever button has the focus.
        b->setAutoDefault(false);
        return b;
    };
    // A "when" frame: Always, Holiday, not Holiday side by side.
    auto whenFrame = [](QWidget* parent, const char* name, const char* prefix, QRadioButton*& always,
                        QRadioButton*& holiday, QRadioButton*& notHoliday) {
        auto* frame = named<QGroupBox>(parent, name, "when");
        SetDesignFont(frame, "Arial", 9.75);
        // The three buttons share one parent frame, so Qt makes them exclusive among themselves,
        // and the S and D frames choose independently.
        always = named<QRadioButton>(frame, QString("opt%1Always").arg(prefix), "Always");
        holiday = named<QRadioButton>(frame, QString("opt%1Hol").arg(prefix), "Holiday");
        notHoliday = named<QRadioButton>(frame, QString("opt%1NotHol").arg(prefix), "not Holiday");
        auto* h = new QHBoxLayout(frame);
        for (QRadioButton* o : {always, holiday, notHoliday}) {
            SetDesignFont(o, "Arial", 9.75);
            h->addWidget(o);
        }
        return frame;
    };

    // ---- the editor ----------------------------------------------------------------------------
    fraLinkDefinition = named<QGroupBox>(this, "fraLinkDefinition", "Link definition");
    SetDesignFont(fraLinkDefinition, "Arial", 9.75, true);
    lblLink = label(fraLinkDefinition, "lblLink", "link");
    cboSourceCT = list(fraLinkDefinition, "cboSourceCT");
    lblOn = label(fraLinkDefinition, "lblOn", "on");
    cboSourceDay = list(fraLinkDefinition, "cboSourceDay");
    lblTo = label(fraLinkDefinition, "lblTo", "to");
    cboDestinationCT = list(fraLinkDefinition, "cboDestinationCT");
    lblOnThe = label(fraLinkDefinition, "lblOnThe", "on the");
    cboDestinationDay = list(fraLinkDefinition, "cboDestinationDay");
    fraHolidayS = whenFrame(fraLinkDefinition, "fraHolidayS", "S", optSAlways, optSHol, optSNotHol);
    fraHolidayD = whenFrame(fraLinkDefinition, "fraHolidayD", "D", optDAlways, optDHol, optDNotHol);
    chkBidirectional = checkBox(fraLinkDefinition, "chkBidirectional", "Link in both directions");
    chkDefault = checkBox(fraLinkDefinition, "chkDefault", "Default for new people");
    chkManual = checkBox(fraLinkDefinition, "chkManual", "Link with manual assignment");
    chkNoViolation = checkBox(fraLinkDefinition, "chkNoViolation", "Do not violate spacing");
    // Hidden, yet editorValues still reads both boxes, so the values loaded from a link or set in
    // Form_Load go into every saved record.
    chkManual->hide();
    chkNoViolation->hide();
    {
        auto* g = new QGridLayout(fraLinkDefinition);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(12);
        g->addWidget(lblLink, 0, 0, Qt::AlignRight);
        g->addWidget(cboSourceCT, 0, 1);
        g->addWidget(lblOn, 0, 2, Qt::AlignRight);
        g->addWidget(cboSourceDay, 0, 3);
        g->addWidget(fraHolidayS, 1, 1, 1, 3);
        g->addWidget(lblTo, 2, 0, Qt::AlignRight);
        g->addWidget(cboDestinationCT, 2, 1);
        g->addWidget(lblOnThe, 2, 2, Qt::AlignRight);
        g->addWidget(cboDestinationDay, 2, 3);
        g->addWidget(fraHolidayD, 3, 1, 1, 3);
        auto* flags = new QHBoxLayout;
        flags->addWidget(chkBidirectional);
        flags->addSpacing(20);
        flags->addWidget(chkDefault);
        flags->addStretch();
        g->addLayout(flags, 4, 1, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }

    // ---- commands and instructions ---------------------------------------------------------------
    cmdNew = button(this, "cmdNew", "New");
    cmdSave = button(this, "cmdSave", "Save");
    cmdDelete = button(this, "cmdDelete", "Delete");
    cmdClose = button(this, "cmdClose", "Close");
    cmdClose->setDefault(true);
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdClose}) {
        b->setMinimumWidth(90);
        HeightFollowsFont(b, 1.8);
    }
    Label6 = label(this, "Label6",
                   "Click an existing link to edit or delete it.  Click New to enter a new link, Save to save "
                   "the link shown, Delete to delete it.");
    Label6->setWordWrap(true);

    // ---- the people ----------------------------------------------------------------------------
    fraPeople = named<QGroupBox>(this, "fraPeople", "Applies to checked people");
    SetDesignFont(fraPeople, "Arial", 9.75, true);
    fraPeople->setMinimumSize(260, 200);
    // Lets eventFilter lay the person rows out again whenever this frame changes size.
    fraPeople->installEventFilter(this);
    VScroll1 = named<QScrollBar>(fraPeople, "VScroll1");
    cmdSelectAll = button(fraPeople, "cmdSelectAll", "Select all");
    cmdClearAll = button(fraPeople, "cmdClearAll", "Clear all");
    m_rows = new ScrollingRows(
        fraPeople, VScroll1,
        {.gap = 0.35, .offset = RowOffset::Triple, .barShort = 0.5, .visibility = RowVisibility::VisibilityOnly});

    // ---- the list ----------------------------------------------------------------------------------
    Label5 = label(this, "Label5", "Exisiting request links - click on definition to edit or delete");
    SetDesignFont(Label5, "Arial", 9.75, true);
    lstLinks = named<QListWidget>(this, "lstLinks");
    SetDesignFont(lstLinks, "Arial", 9.75);

    auto* commands = new QHBoxLayout;
    commands->addWidget(Label6, 1);
    commands->addSpacing(12);
    commands->addWidget(cmdNew);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdDelete);
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(fraLinkDefinition, 4);
    left->addLayout(commands);
    left->addSpacing(8);
    left->addWidget(Label5);
    left->addWidget(lstLinks, 4);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(14);
    middle->addLayout(left, 5);
    middle->addWidget(fraPeople, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // ---- events ------------------------------------------------------------------------------------
    connect(lstLinks, &QListWidget::currentRowChanged, this, &frmSpecialLinks::lstLinks_Click);
    // Every change of the source day rebuilds the destination list and resets its choice to the
    // default entry.
    connect(cboSourceDay, &QComboBox::currentIndexChanged, this, &frmSpecialLinks::FillDestinationDays);
    connect(cmdNew, &QPushButton::clicked, this, &frmSpecialLinks::cmdNew_Click);
    // The lambda drops cmdSave_Click's result; it matters only inside ConfirmUnsavedLink.
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmSpecialLinks::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSpecialLinks::cmdClose_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { selectAllPeople(true); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { selectAllPeople(false); });
}

bool frmSpecialLinks::report(std::string_view what, const Status& status) {
    // True when the status succeeded; otherwise the failure is shown with `what`.
    return ReportStoreFailure(m_ctx.questions, what, status);
}

// ---- load --------------------------------------------------------------------------------------

void frmSpecialLinks::Form_Load() {
    // Day-and-night mode changes the destination day entries and how an entry becomes a stored
    // link vector.
    m_dayAndNight = m_ds.generalSettings.nDayAndNight == 1;
    Status loaded = LoadActiveCallTypeList(m_ds);
    if (loaded) loaded = LoadActiveSetCallTypes(m_ds);
    if (loaded) loaded = LoadActivePeopleList(m_ds);
    if (!report("The call types and people could not be read from the database.", loaded)) {
        m_ds.nActiveCallTypeCount = 0;
        m_ds.nActivePeopleCount = 0;
        // With every cell "0", the call type count read below is 0, so both call type lists stay
        // empty and New and Save do nothing.
        m_ds.sLinkCallTypes.redim({Bounds{0, 1}, Bounds{0, 0}}, "0");
    }

    // sLinkCallTypes(0, 0) holds the count, (0, k) the ID and (1, k) the name; list entry k - 1 is
    // type k, the order callTypeEntry and callTypeOfEntry depend on.
    for (int k = 1; k <= ValInt(m_ds.sLinkCallTypes(0, 0)); ++k) {
        const QString name = QString::fromStdString(m_ds.sLinkCallTypes(1, k));
        cboSourceCT->addItem(name);
        cboDestinationCT->addItem(name);
    }
    if (cboSourceCT->count() > 0) {
        cboSourceCT->setCurrentIndex(0);
        cboDestinationCT->setCurrentIndex(0);
    }
    // The editor stays disabled until a link is chosen or New is pressed.
    DisableLinkEditor();
    for (const std::string& day : m_ctx.app.tables.sDayNames) cboSourceDay->addItem(QString::fromStdString(day));
    // Adding the first day already selected entry 0 and filled the destination list through the
    // signal; moving to entry 1 fills it again for that day.
    cboSourceDay->setCurrentIndex(1);

    std::vector<ScrollingRow> rows;
    // Each active person gets a checked box, so a new link applies to everyone unless boxes are
    // cleared.
    for (int p = 1; p <= m_ds.nActivePeopleCount; ++p) {
        // Checkbox i stands for active person i + 1, the pairing activePersonIds relies on.
        auto* box = named<QCheckBox>(fraPeople, QString("chkPerson(%1)").arg(p - 1),
                                     PlainCaption(QString::fromStdString(m_ds.sActivePersonNames[p])));
        SetDesignFont(box, "Arial", 9.75);
        box->setChecked(true);
        box->hide();
        chkPerson.push_back(box);
        rows.push_back({box});
    }
    m_rows->setRows(std::move(rows));

    // The values a first New link starts from; later links start from whatever the editor last
    // showed.
    chkBidirectional->setChecked(true);
    chkNoViolation->setChecked(false);
    chkManual->setChecked(true);
    chkDefault->setChecked(true);
    optSAlways->setChecked(true);
    optDAlways->setChecked(true);

    report("The request links could not be read from the database.", LoadSpecialLinks(m_ds, 0));
    ListLinks();
    // No question is open after loading, so list clicks and resizes act normally.
    bAskingSave = 0;
}

// ---- procedures --------------------------------------------------------------------------------

int frmSpecialLinks::storedCount() const {
    // Column 0 of row 0 holds the number of stored links; links sit in columns 1..n.
    return m_ds.nSpecialLinks(0, 0);
}

LinkRecord frmSpecialLinks::storedRecord(int row) const {
    LinkRecord r{};
    // Field f of the link is row f of column `row`.
    for (int f = 0; f < kLinkFieldCount; ++f) r[std::size_t(f)] = m_ds.nSpecialLinks(f, row);
    return r;
}

void frmSpecialLinks::ListLinks() {
    lstLinks->clear();
    const WeekdayNames& days = m_ctx.app.tables.sDayNames;
    // Stored row r becomes list entry r - 1; lstLinks_Click and ConfirmUnsavedLink convert between
    // the two with that offset.
    for (int r = 1; r <= storedCount(); ++r)
        lstLinks->addItem(DescribeLink(storedRecord(r), m_ds.nActiveCallTypeIDs, m_ds.sActiveCallTypeNames,
                                       m_ds.nActiveCallTypeCount, days));
}

void frmSpecialLinks::DisableLinkEditor() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboSourceCT, cboSourceDay,   cboDestinationCT, cboDestinationDay, lblLink,
                                         lblOn,       lblTo,          lblOnThe,         chkBidirectional,  chkDefault,
                                         chkManual,   chkNoViolation, fraHolidayS,      fraHolidayD,       optSAlways,
                                         optSHol,     optSNotHol,     optDAlways,       optDHol,           optDNotHol})
        w->setEnabled(false);
    // Nothing selected: Save and Delete now do nothing until a link is chosen or New is pressed.
    nLinkSelRow = 0;
}

void frmSpecialLinks::EnableLinkEditor() {
    // chkManual and chkNoViolation are left out, so they stay disabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboSourceCT, cboSourceDay, cboDestinationCT, cboDestinationDay, lblLink, lblOn,
                                         lblTo, lblOnThe, chkBidirectional, chkDefault, fraHolidayS, fraHolidayD,
                                         optSAlways, optSHol, optSNotHol, optDAlways, optDHol, optDNotHol})
        w->setEnabled(true);
}

void frmSpecialLinks::FillDestinationDays() {
    // Entry 0..6 gives weekday 1..7; no entry gives 0.
    const int s = cboSourceDay->currentIndex() + 1;
    cboDestinationDay->clear();
    cboDestinationDay->addItems(DestinationDayEntries(s, m_dayAndNight, m_ctx.app.tables.sDayNames));
    cboDestinationDay->setCurrentIndex(kDefaultDestinationEntry);
}

int frmSpecialLinks::callTypeEntry(int ctid) const {
    // Returns the list entry of call type `ctid`, or -1 when the type is not listed, which shows
    // no entry.
    for (int k = 1; k <= ValInt(m_ds.sLinkCallTypes(0, 0)); ++k)
        if (ValInt(m_ds.sLinkCallTypes(0, k)) == ctid) return k - 1;
    return -1;
}

std::optional<int> frmSpecialLinks::callTypeOfEntry(const QComboBox* list) const {
    const int k = list->currentIndex();
    // No entry, or an entry past the listed count, gives no call type.
    if (k < 0 || k + 1 > ValInt(m_ds.sLinkCallTypes(0, 0))) return std::nullopt;
    return ValInt(m_ds.sLinkCallTypes(0, k + 1));
}

LinkEditorValues frmSpecialLinks::editorValues() const {
    auto entry = [](const QComboBox* c) -> std::optional<int> {
        // Day lists give their entry index, or nothing when no entry is shown.
        return c->currentIndex() < 0 ? std::nullopt : std::optional<int>(c->currentIndex());
    };
    auto holiday = [](const QRadioButton* notHoliday, const QRadioButton* always) {
        // Encodes not Holiday as -1, Always as 0 and Holiday as 1, the values lstLinks_Click
        // decodes.
        return notHoliday->isChecked() ? -1 : always->isChecked() ? 0 : 1;
    };
    LinkEditorValues v;
    v.sourceCtid = callTypeOfEntry(cboSourceCT);
    v.destinationCtid = callTypeOfEntry(cboDestinationCT);
    v.sourceEntry = entry(cboSourceDay);
    v.destinationEntry = entry(cboDestinationDay);
    v.bidirectional = chkBidirectional->isChecked() ? 1 : 0;
    v.isDefault = chkDefault->isChecked() ? 1 : 0;
    v.doNotViolateSpacing = chkNoViolation->isChecked() ? 1 : 0;
    v.linkWithManualAssignment = chkManual->isChecked() ? 1 : 0;
    v.sourceHoliday = holiday(optSNotHol, optSAlways);
    v.destinationHoliday = holiday(optDNotHol, optDAlways);
    return v;
}

LinkRecord frmSpecialLinks::shownRecord() const {
    const bool stored = nLinkSelRow >= 1 && nLinkSelRow <= storedCount();
    // A stored link is the base, so fields the editor does not show keep their stored values; a
    // new link starts from an empty record.
    return LinkFromEditor(nLinkSelID, editorValues(), stored ? storedRecord(nLinkSelRow) : LinkRecord{}, m_dayAndNight);
}

std::vector<int> frmSpecialLinks::activePersonIds() const {
    std::vector<int> ids;
    // nActivePersonIDs is 1-based, so checkbox 0 takes the ID at index 1.
    for (std::size_t i = 0; i < chkPerson.size(); ++i) ids.push_back(m_ds.nActivePersonIDs[long(i) + 1]);
    return ids;
}

std::vector<bool> frmSpecialLinks::personChecks() const {
    std::vector<bool> checks;
    for (QCheckBox* box : chkPerson) checks.push_back(box->isChecked());
    return checks;
}

// Returns true when the caller must stop: nothing to save, an answer of No or a successful save
// all return false.
bool frmSpecialLinks::ConfirmUnsavedLink() {
    const int n = storedCount();
    const bool stored = nLinkSelRow >= 1 && nLinkSelRow <= n;
    // People are compared only for a stored link; a new link counts as unchanged here.
    const bool peopleChanged =
        stored && LinkPeopleDiffer(m_ds.nSpecialLinkPeople, nLinkSelID, activePersonIds(), personChecks());
    if (!LinkNeedsSaving(nLinkSelRow, n, stored ? storedRecord(nLinkSelRow) : LinkRecord{}, shownRecord(),
                         peopleChanged))
        return false;

    // While the question is open, lstLinks_Click ignores row changes and resizeEvent does not
    // refill the list.
    bAskingSave = 1;
    const int remembered = lstLinks->currentRow();
    // Highlights the link being asked about, or no entry for a new link, while the list is
    // disabled.
    lstLinks->setCurrentRow(stored ? nLinkSelRow - 1 : -1);
    lstLinks->setEnabled(false);
    const auto answer = m_ctx.questions.message(stored ? "Save changes?" : "Save new special link?", kQuestionTitle,
                                                Questions::YesNoCancel, Questions::NoIcon);
    // A save the store refused keeps the edits in the editor, as Cancel does.
    const bool cancelled = answer == Questions::Cancel || (answer == Questions::Yes && !cmdSave_Click());
    lstLinks->setEnabled(true);
    // Puts back the entry the user clicked so the caller can load it; because bAskingSave is still
    // 1, the signal this fires is ignored.
    if (!cancelled) lstLinks->setCurrentRow(remembered);
    bAskingSave = 0;
    return cancelled;
}

// ---- events ------------------------------------------------------------------------------------

void frmSpecialLinks::lstLinks_Click() {
    const int entry = lstLinks->currentRow();
    // No entry comes from clearing or refilling the list; an open question set the row itself.
    if (entry < 0 || bAskingSave == 1) return;
    if (ConfirmUnsavedLink()) return;
    // The question may have saved the link in the editor, which refills the list.
    const int row = lstLinks->currentRow() + 1;
    if (row < 1 || row > storedCount()) return;
    using namespace LinkField;
    const LinkRecord link = storedRecord(row);
    nLinkSelRow = row;
    nLinkSelID = link[kLinkID];

    const auto& people = m_ds.nSpecialLinkPeople;
    const std::vector<int> ids = activePersonIds();
    // Clears every box, then checks those whose person ID appears with this link's ID in
    // nSpecialLinkPeople; linked people who are not active are not shown.
    for (QCheckBox* box : chkPerson) box->setChecked(false);
    for (long j = 1; j <= people(0, 0); ++j) {
        if (people(0, j) != nLinkSelID) continue;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == people(1, j)) chkPerson[i]->setChecked(true);
    }
    chkBidirectional->setChecked(link[kBidirectional] == 1);
    chkDefault->setChecked(link[kDefault] == 1);
    chkNoViolation->setChecked(link[kDoNotViolateSpacing] == 1);
    chkManual->setChecked(link[kLinkWithManualAssignment] == 1);
    // A value other than -1, 0 or 1 leaves the buttons as they were.
    auto chooseHoliday = [](int value, QRadioButton* notHoliday, QRadioButton* always, QRadioButton* holiday) {
        if (value == -1) notHoliday->setChecked(true);
        if (value == 0) always->setChecked(true);
        if (value == 1) holiday->setChecked(true);
    };
    chooseHoliday(link[kSourceLinkHoliday], optSNotHol, optSAlways, optSHol);
    chooseHoliday(link[kDestinationLinkHoliday], optDNotHol, optDAlways, optDHol);
    // A call type that is not listed (an inactive type) shows no entry and is kept as stored.
    cboSourceCT->setCurrentIndex(callTypeEntry(link[kReferenceCallID]));
    cboDestinationCT->setCurrentIndex(callTypeEntry(link[kLinkedCallID]));
    const int weekday = link[kReferenceCallDayOfWeek];
    // Weekday 3, for example, selects entry 2; a value outside 1..7 shows no entry.
    cboSourceDay->setCurrentIndex(weekday >= 1 && weekday <= 7 ? weekday - 1 : -1);
    // Called directly because setCurrentIndex emits nothing when the index is unchanged; it also
    // rebuilds the destination list before the stored choice is set.
    FillDestinationDays();
    const int destination = EntryOfLinkVector(link[kLinkVector], m_dayAndNight);
    // An entry beyond the rebuilt list shows no destination.
    cboDestinationDay->setCurrentIndex(destination < cboDestinationDay->count() ? destination : -1);
    EnableLinkEditor();
}

void frmSpecialLinks::cmdNew_Click() {
    // Without a call type to link there is no link to make.
    if (cboSourceCT->count() == 0) return;
    if (ConfirmUnsavedLink()) return;
    auto next = NextSpecialLinkID(m_ds);
    if (!report("A new request link could not be started.", next)) return;
    // With 3 stored links the new one takes row 4; one past the end marks it as new for
    // cmdSave_Click and ConfirmUnsavedLink.
    nLinkSelRow = storedCount() + 1;
    // This fires lstLinks_Click with no entry, which returns at once.
    lstLinks->setCurrentRow(-1);
    nLinkSelID = *next;
    EnableLinkEditor();
    // The new link takes what the editor shows; a list left without an entry by a link on a type
    // that is not listed takes its first entry, so that the new link names listed types only.
    for (QComboBox* c : {cboSourceCT, cboDestinationCT})
        if (c->currentIndex() < 0) c->setCurrentIndex(0);
    // Entry 1, as in Form_Load.
    if (cboSourceDay->currentIndex() < 0) cboSourceDay->setCurrentIndex(1);
    if (cboDestinationDay->currentIndex() < 0) cboDestinationDay->setCurrentIndex(kDefaultDestinationEntry);
}

bool frmSpecialLinks::cmdSave_Click() {
    // Returns true when there is nothing to save, so ConfirmUnsavedLink treats Yes as done.
    if (nLinkSelRow < 1 || cboSourceCT->count() == 0) return true;
    const int n = storedCount();
    const bool isNew = nLinkSelRow > n;
    // Copies of both arrays, put back if the store refuses the save.
    const Array2<int> linksBefore = m_ds.nSpecialLinks;
    const Array2<int> peopleBefore = m_ds.nSpecialLinkPeople;

    const LinkRecord record = shownRecord();
    auto& links = m_ds.nSpecialLinks;
    if (isNew) {
        // A new link widens the array to its row; with 3 stored links, columns 0..4 and a count of
        // 4.
        links.redimPreserve({Bounds{0, kLinkFieldCount - 1}, Bounds{0, nLinkSelRow}});
        links(0, 0) = nLinkSelRow;
    }
    for (int f = 0; f < kLinkFieldCount; ++f) links(f, nLinkSelRow) = record[std::size_t(f)];
    // The people links of this link ID are rebuilt from the checkboxes; other links' pairs are
    // passed on.
    m_ds.nSpecialLinkPeople = LinkPeopleAfterSave(peopleBefore, nLinkSelID, activePersonIds(), personChecks());

    // Mode 1 for a new row, 2 for a stored one.
    const Status saved = SaveSpecialLink(m_ds, nLinkSelRow, isNew ? 1 : 2);
    if (!saved) {
        m_ds.nSpecialLinks = linksBefore;
        m_ds.nSpecialLinkPeople = peopleBefore;
        report("The request link could not be saved.", saved);
        return false;
    }
    ListLinks();
    // After a save the editor closes and nLinkSelRow is back to 0.
    DisableLinkEditor();
    return true;
}

void frmSpecialLinks::cmdDelete_Click() {
    if (nLinkSelRow >= 1 && nLinkSelRow <= storedCount()) {
        // Mode 3 deletes the selected row; when the store refuses, the editor stays as it is.
        if (!report("The request link could not be deleted.", SaveSpecialLink(m_ds, nLinkSelRow, 3))) return;
        // Reloaded from the store so that rows and list entries line up again after the deletion.
        report("The request links could not be read from the database.", LoadSpecialLinks(m_ds, 0));
        ListLinks();
    }
    // Also drops an unsaved new link, without a question.
    DisableLinkEditor();
}

void frmSpecialLinks::cmdClose_Click() {
    // A cancelled question keeps the window open.
    if (ConfirmUnsavedLink()) return;
    close();
}

void frmSpecialLinks::selectAllPeople(bool checked) {
    for (QCheckBox* box : chkPerson) box->setChecked(checked);
}

// ---- rows and window events --------------------------------------------------------------------

void frmSpecialLinks::LayoutPeopleList() {
    // Before the window is shown, the frame has no useful size.
    if (!isVisible()) return;  // the frame has its size once the window is laid out on screen
    const int barWidth = VScroll1->sizeHint().width();
    const int rowHeight =
        chkPerson.empty() ? cmdSelectAll->sizeHint().height() : chkPerson.front()->sizeHint().height();
    // The two buttons sit below the frame's caption, above the first row (three row heights down).
    const int buttonTop = fraPeople->fontMetrics().height() + 8;
    // Two buttons in three margins: a 260-pixel frame gives (260 - 36) / 2 = 112 each, Select all
    // at 12 and Clear all at 136.
    const int buttonWidth = (fraPeople->width() - 3 * kRowLeft) / 2;
    // Fits the buttons into three row heights under the caption: row height 20 and font height 15
    // give 60 - 23 - 4 = 33, limited to between 20 and the button's size hint.
    const int buttonHeight = std::clamp(3 * rowHeight - buttonTop - 4, rowHeight, cmdSelectAll->sizeHint().height());
    cmdSelectAll->setGeometry(kRowLeft, buttonTop, buttonWidth, buttonHeight);
    cmdClearAll->setGeometry(2 * kRowLeft + buttonWidth, buttonTop, buttonWidth, buttonHeight);
    // Rows span the frame less the left margin, the scroll bar and 8 pixels, and never drop below
    // 1 pixel wide.
    const int width = fraPeople->width() - kRowLeft - barWidth - 8;
    // Only x, width and height are set; each box keeps the y it already has.
    for (QCheckBox* box : chkPerson) box->setGeometry(kRowLeft, box->y(), std::max(1, width), rowHeight);
    if (!m_rows->setLayoutFactorFor(this)) return;
    m_rows->layout();
}

void frmSpecialLinks::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutPeopleList();
}

void frmSpecialLinks::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    // The list is refilled at every re-layout: it loses its selection, the editor keeps its state.
    if (bAskingSave == 0) ListLinks();
}

bool frmSpecialLinks::eventFilter(QObject* watched, QEvent* event) {
    // Minimized windows are skipped, as in resizeEvent.
    if (watched == fraPeople && event->type() == QEvent::Resize && !isMinimized()) LayoutPeopleList();
    return QWidget::eventFilter(watched, event);
}

void frmSpecialLinks::keyPressEvent(QKeyEvent* event) {
    // Close is passed as both buttons; keys that ClickForDialogKey does not handle go on to
    // QWidget.
    if (!ClickForDialogKey(this, event, cmdClose, cmdClose)) QWidget::keyPressEvent(event);
}

}  // namespace veltrano
