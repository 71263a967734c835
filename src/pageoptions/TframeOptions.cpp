/*
 * Builds the options frame from the option table: one tab per table tab, with Footers holding
 * three sub-tabs, and each option's control and "Use Default" switch placed on a grid and kept in
 * Controls and Switches by option index. GetValue and SetValue turn controls into value texts and
 * back by the option's kind, and Values and SetValues move all of them to and from a TOptionValues
 * for loading, saving and checking. Every control and switch reports edits to Changed, which emits
 * OnChange only while no TFilling is alive, so construction, Setup and loading stay silent.
 */
#include "TframeOptions.h"

#include "TModal.h"
#include "TNumberKeyFilter.h"
#include "TRemoteDataSet.h"
#include "TSourceEdit.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmColorDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
QString Latin(const char* text)
{
    return QLatin1String(text);
}

template <class W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Tab pages are named after their caption ("Sidebar Top" gives tsSidebarTop).
QString SheetName(const QString& caption)
{
    return QStringLiteral("ts") + QString(caption).remove(QLatin1Char(' '));
}

std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}
} // namespace

TframeOptions::TframeOptions(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frameOptions"));
    // Held for the whole construction, so the values set below emit no OnChange.
    TFilling filling(*this);
    BuildTabs();
    // Site mode with the Banner tab shown until the host calls Setup again; this also fills the
    // navigation list for the first time.
    Setup(false, 0, nullptr, true);
    // What the boxes show until the first load replaces it.
    SetValue(Opt::FlashBannerWidth, QStringLiteral("9999"));
    SetValue(Opt::FlashBannerHeight, QStringLiteral("9999"));
    SetValue(Opt::FlashBannerBgColor, QStringLiteral("#FFFFFF"));
}

// ---- building ----

void TframeOptions::BuildTabs()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcOpts = Named(new QTabWidget(this), QStringLiteral("pcOpts"));
    layout->addWidget(pcOpts);
    // Tabs are added in table order, so an option's Tab is its index in pcOpts, which ShowTab and
    // setTabVisible rely on.
    for (int tab = 0; tab < OptionTabCount; ++tab) {
        const QString caption = OptionTabCaption(tab);
        QWidget* sheet;
        // FocusOption uses an option's SubTab directly as the page index in pcFooters, so the
        // sub-tabs are added in this fixed order.
        if (tab == TabFooters) {
            sheet = new QWidget(pcOpts);
            auto* v = new QVBoxLayout(sheet);
            pcFooters = Named(new QTabWidget(sheet), QStringLiteral("pcFooters"));
            v->addWidget(pcFooters);
            for (int sub : {FooterTop, FooterMain, FooterBottom}) {
                const QString subCaption = FooterTabCaption(sub);
                QWidget* subSheet = BuildOptionTab(tab, sub);
                subSheet->setObjectName(QStringLiteral("tsFooter") + subCaption);
                pcFooters->addTab(subSheet, subCaption);
            }
        } else {
            sheet = BuildOptionTab(tab, NoSubTab);
        }
        sheet->setObjectName(SheetName(caption));
        pcOpts->addTab(sheet, caption);
    }

    // AddOption fills Switches during the loop above, so the switches are connected only once
    // every tab exists.
    for (QCheckBox* sw : Switches)
        connect(sw, &QCheckBox::toggled, this, &TframeOptions::Changed);
}

QWidget* TframeOptions::BuildOptionTab(int tab, int subTab)
{
    // The options of this tab and sub-tab, in table order.
    std::vector<int> options;
    for (int i = 0; i < ::OptionCount; ++i)
        if (OptionDef(i).Tab == tab && OptionDef(i).SubTab == subTab)
            options.push_back(i);
    // An editor takes the rest of its tab, below the boxes that switch it on.
    std::stable_partition(options.begin(), options.end(), [](int i) { return OptionDef(i).Kind != OptHtml; });

    auto* sheet = new QWidget;
    auto* v = new QVBoxLayout(sheet);
    // The banner source goes into the Normal Banner box, every other banner option into the Flash
    // box.
    if (tab == TabBanner) {
        auto* flash =
            Named(new QGroupBox(QStringLiteral("Flash Banner"), sheet), QStringLiteral("grpFlashBanner"));
        auto* normal =
            Named(new QGroupBox(QStringLiteral("Normal Banner"), sheet), QStringLiteral("grpBanner"));
        auto* flashGrid = new QGridLayout(flash);
        auto* normalGrid = new QGridLayout(normal);
        for (int i : options)
            AddOption(i == Opt::BannerSource ? normalGrid : flashGrid, i);
        v->addWidget(flash);
        v->addWidget(normal);
        v->addStretch();
        return sheet;
    }
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    for (int i : options)
        AddOption(grid, i);
    // With an editor its row takes the spare height; without one a stretch keeps the rows at the
    // top.
    const bool hasEditor =
        std::any_of(options.begin(), options.end(), [](int i) { return OptionDef(i).Kind == OptHtml; });
    if (!hasEditor)
        v->addStretch();
    return sheet;
}

// Each option takes one grid row, an editor two, with its switch always in column 2: a check box
// spans the label and field columns, and an editor's label sits above it.
void TframeOptions::AddOption(QGridLayout* grid, int index)
{
    const TOptionDef& d = OptionDef(index);
    QWidget* parent = grid->parentWidget();
    QWidget* control = MakeControl(index);
    auto* sw = Named(new QCheckBox(QStringLiteral("Use Default"), parent), Latin(d.SwitchName));
    // GetValue, SetValue and the switch helpers find the widgets only through these two arrays.
    Controls[At(index)] = control;
    Switches[At(index)] = sw;

    const int row = grid->rowCount();
    if (d.Kind == OptCheck) {
        grid->addWidget(control, row, 0, 1, 2);
        grid->addWidget(sw, row, 2);
        return;
    }
    // The label name drops the control name's first three characters, so a control named
    // "edtTitle" gives "lblTitle".
    auto* label = Named(new QLabel(Latin(d.Caption), parent),
                        QStringLiteral("lbl") + QString::fromLatin1(d.Control).mid(3));
    label->setBuddy(control);
    if (d.Kind == OptHtml) {
        grid->addWidget(label, row, 0, 1, 2);
        grid->addWidget(sw, row, 2);
        grid->addWidget(control, row + 1, 0, 1, 3);
        grid->setRowStretch(row + 1, 1);
        return;
    }
    QWidget* field = control;
    QPushButton* button = nullptr;
    // Only these three options get a "..." button; only the colour button does anything here,
    // opening PickFlashColor.
    if (index == Opt::FlashBannerSource)
        button = btnFlashSource =
            Named(new QPushButton(QStringLiteral("..."), parent), QStringLiteral("btnFlashSource"));
    else if (index == Opt::BannerSource)
        button = btnBannerSource =
            Named(new QPushButton(QStringLiteral("..."), parent), QStringLiteral("btnBannerSource"));
    else if (index == Opt::FlashBannerBgColor)
        button = btnFlashBkgColor =
            Named(new QPushButton(QStringLiteral("..."), parent), QStringLiteral("btnFlashBkgColor"));
    if (index == Opt::FlashBannerBgColor)
        connect(button, &QPushButton::clicked, this, &TframeOptions::PickFlashColor);
    else if (button)
        button->setEnabled(false); // until the host connects a picker of website files
    // Control and button share column 1 through a small row widget, the control taking all spare
    // width.
    if (button) {
        field = new QWidget(parent);
        auto* h = new QHBoxLayout(field);
        h->setContentsMargins(0, 0, 0, 0);
        control->setParent(field);
        h->addWidget(control, 1);
        h->addWidget(button);
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(sw, row, 2);
    grid->setColumnStretch(1, 1);
}

// Creates the control for the option's kind and connects its edit signal to Changed; text and
// number options both become a line edit.
QWidget* TframeOptions::MakeControl(int index)
{
    const TOptionDef& d = OptionDef(index);
    const QString name = Latin(d.Control);
    switch (d.Kind) {
    case OptHtml: {
        auto* editor = Named(new TframeHtmlEdit, name);
        // The layout snippets have no room for divisions.
        editor->DisableDivCommand();
        connect(editor, &TframeHtmlEdit::Changed, this, &TframeOptions::Changed);
        connect(editor, &TframeHtmlEdit::EditorFocus, this, &TframeOptions::OnEditorFocus);
        return editor;
    }
    case OptCheck: {
        auto* check = Named(new QCheckBox(Latin(d.Caption)), name);
        connect(check, &QCheckBox::toggled, this, &TframeOptions::Changed);
        return check;
    }
    case OptChoice: {
        // Kept in cboNavOpt for FillNavList, SelectNav and GetValue; with a second choice option
        // the member would hold the last one built.
        cboNavOpt = Named(new QComboBox, name);
        connect(cboNavOpt, &QComboBox::currentIndexChanged, this, &TframeOptions::Changed);
        return cboNavOpt;
    }
    case OptText:
    case OptNumber:
        break;
    }
    auto* edit = Named(new QLineEdit, name);
    if (d.MaxLength > 0)
        edit->setMaxLength(d.MaxLength);
    if (d.Kind == OptNumber)
        TNumberKeyFilter::Integer(edit, false); // typed, pasted or dropped: digits only
    connect(edit, &QLineEdit::textChanged, this, &TframeOptions::Changed);
    // PickFlashColor reads and writes this box.
    if (index == Opt::FlashBannerBgColor)
        edtFlashBkgColor = edit;
    return edit;
}

// ---- set-up ----

void TframeOptions::Setup(bool pageMode, int hostId, const TStyleMacros* styleMacros, bool bannerTab)
{
    // Refilling the list and preparing the editors emit no OnChange.
    TFilling filling(*this);
    FPageMode = pageMode;
    FHostId = hostId;
    FBannerTab = bannerTab;
    // MakeControl creates a TframeHtmlEdit for each OptHtml option, which this cast relies on.
    for (int i = 0; i < ::OptionCount; ++i)
        if (OptionDef(i).Kind == OptHtml)
            static_cast<TframeHtmlEdit*>(Controls[At(i)])->Init(hostId, styleMacros, false);
    pcOpts->setTabVisible(TabBanner, bannerTab);
    // The list differs by mode, so it is rebuilt on each Setup.
    FillNavList();
    // In site mode the switches are hidden but still read by UsesOwnValue.
    for (QCheckBox* sw : Switches)
        sw->setVisible(pageMode);
}

void TframeOptions::FillNavList()
{
    // Keeps the chosen value across the rebuild, with no item read as 0; a value the new list
    // lacks leaves nothing chosen.
    const int chosen = cboNavOpt->currentIndex() >= 0 ? cboNavOpt->currentData().toInt() : 0;
    cboNavOpt->clear();
    if (FPageMode)
        cboNavOpt->addItem(Latin(NavBlankChoice.Text), NavBlankChoice.Value);
    for (int i = 0; i < NavChoiceCount; ++i)
        cboNavOpt->addItem(Latin(NavChoice(i).Text), NavChoice(i).Value);
    SelectNav(chosen);
}

void TframeOptions::SelectNav(int value)
{
    // findData gives -1 for a value the list does not have, which clears the choice; GetValue then
    // reads 0.
    cboNavOpt->setCurrentIndex(cboNavOpt->findData(value));
}

// ---- option table ----

QString TframeOptions::OptionName(int index)
{
    return Latin(OptionDef(index).Name);
}

int TframeOptions::OptionKind(int index)
{
    return OptionDef(index).Kind;
}

QWidget* TframeOptions::Control(int index) const
{
    return Controls.at(At(index));
}

QCheckBox* TframeOptions::Switch(int index) const
{
    return Switches.at(At(index));
}

std::vector<TframeHtmlEdit*> TframeOptions::Editors() const
{
    std::vector<TframeHtmlEdit*> editors;
    // In option index order, the same order in which Setup prepares them.
    for (int i = 0; i < ::OptionCount; ++i)
        if (OptionDef(i).Kind == OptHtml)
            editors.push_back(static_cast<TframeHtmlEdit*>(Controls[At(i)]));
    return editors;
}

// ---- value texts ----

QString TframeOptions::GetValue(int index) const
{
    QWidget* c = Control(index);
    switch (OptionDef(index).Kind) {
    case OptHtml:
        return static_cast<TframeHtmlEdit*>(c)->Text();
    case OptCheck:
        return CheckText(static_cast<QCheckBox*>(c)->isChecked());
    case OptChoice:
        // Nothing chosen (a value the list does not have) reads as 0.
        return QString::number(cboNavOpt->currentIndex() >= 0 ? cboNavOpt->currentData().toInt() : 0);
    case OptText:
    case OptNumber:
        break;
    }
    return static_cast<QLineEdit*>(c)->text();
}

void TframeOptions::SetValue(int index, const QString& text)
{
    QWidget* c = Control(index);
    const TOptionDef& d = OptionDef(index);
    switch (d.Kind) {
    case OptHtml:
        static_cast<TframeHtmlEdit*>(c)->SetText(text);
        return;
    case OptCheck:
        static_cast<QCheckBox*>(c)->setChecked(TicksCheck(text));
        return;
    case OptChoice:
        SelectNav(OptionNumber(text));
        return;
    case OptText:
    case OptNumber:
        break;
    }
    auto* edit = static_cast<QLineEdit*>(c);
    // The limit is for typing: a longer stored value is shown (and saved)
    // whole rather than cut on the way in, up to what a line can take: a
    // broken reply with a field of megabytes must not stall the window.
    const QString shown = LineText(text);
    // Example: a limit of 50 with a 70-character stored text becomes 70, so setText does not cut
    // it; shorter texts keep the table's limit.
    if (d.MaxLength > 0)
        edit->setMaxLength(std::max(d.MaxLength, static_cast<int>(shown.size())));
    edit->setText(shown);
}

bool TframeOptions::IsOn(int index) const
{
    return TicksCheck(GetValue(index));
}

int TframeOptions::AsNumber(int index) const
{
    return OptionNumber(GetValue(index));
}

bool TframeOptions::UsesOwnValue(int index) const
{
    // Every option has a switch, so this works in both modes; unticked means own value.
    return !Switch(index)->isChecked();
}

void TframeOptions::SetOwnValueFlag(int index, const QString& text)
{
    Switch(index)->setChecked(!OwnValueFromText(text));
}

// Reads each option's text and switch through GetValue and UsesOwnValue.
TOptionValues TframeOptions::Values() const
{
    TOptionValues v;
    for (int i = 0; i < ::OptionCount; ++i) {
        v.Values[At(i)] = GetValue(i);
        v.OwnValue[At(i)] = UsesOwnValue(i);
    }
    return v;
}

// Not silent by itself: the caller holds a TFilling when the change must not emit OnChange, as
// FillFromPageRow does.
void TframeOptions::SetValues(const TOptionValues& values)
{
    for (int i = 0; i < ::OptionCount; ++i) {
        SetValue(i, values.Value(i));
        Switch(i)->setChecked(!values.UsesOwnValue(i));
    }
}

// ---- page mode ----

void TframeOptions::FillFromPageRow(const TRemoteDataSet& reply)
{
    // Read before the TFilling and before any control is touched, so a missing field throws with
    // the frame unchanged.
    const TOptionValues values = TOptionValues::FromPageRow(reply);
    TFilling filling(*this);
    SetValues(values);
}

void TframeOptions::AddPageOptionsRow(TRemoteDataSet& ds) const
{
    Values().AddPageOptionsRow(ds);
}

std::optional<TOptionCheckFailure> TframeOptions::CheckPageOptions() const
{
    // With the Banner tab hidden, FBannerTab false skips the banner checks.
    return ::CheckPageOptions(Values(), FBannerTab);
}

// ---- showing ----

void TframeOptions::ShowTab(int tabIndex)
{
    // An index outside pcOpts is ignored.
    if (tabIndex >= 0 && tabIndex < pcOpts->count())
        pcOpts->setCurrentIndex(tabIndex);
}

void TframeOptions::FocusOption(int index)
{
    const TOptionDef& d = OptionDef(index);
    ShowTab(d.Tab);
    // A footer option also needs its sub-tab shown.
    if (d.SubTab != NoSubTab)
        pcFooters->setCurrentIndex(d.SubTab);
    QWidget* c = Control(index);
    // An editor frame passes the focus to its inner editor.
    if (d.Kind == OptHtml)
        c = static_cast<TframeHtmlEdit*>(c)->Editor();
    c->setFocus();
}

// ---- editing ----

void TframeOptions::PickFlashColor()
{
    TfrmColorDlg dialog(this);
    dialog.SetColorText(edtFlashBkgColor->text());
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // The box's textChanged then emits OnChange through Changed.
    edtFlashBkgColor->setText(dialog.ColorText());
}

void TframeOptions::Changed()
{
    // Filling counts the living TFilling objects, so nested silent sections stay silent until the
    // outermost one ends.
    if (Filling == 0)
        emit OnChange();
}

TframeOptions::TFilling::TFilling(TframeOptions& frame) : Frame(frame)
{
    ++Frame.Filling;
}

TframeOptions::TFilling::~TFilling()
{
    --Frame.Filling;
}
