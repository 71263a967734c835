#pragma once
// The layout options frame: the 32 layout options of a website on the tabs
// of pcOpts. In site mode it edits the website's own values; in page mode
// every option has a "Use Default" switch beside it and the navigation list
// offers a blank item for "no choice".

#include "TOptionTable.h"
#include "TOptionValues.h"
#include "TPageOptionChecks.h"

#include <QFrame>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TRemoteDataSet;
class TStyleMacros;
class TframeHtmlEdit;

class TframeOptions : public QFrame
{
    Q_OBJECT
public:
    explicit TframeOptions(QWidget* parent = nullptr);

    // Stores the mode and host id, prepares the seven HTML editors (no
    // plug-in button), shows the Banner tab only with bannerTab (the user's
    // "enable_bannertab"), refills the navigation list and shows the "Use
    // Default" switches in page mode only. Sends no OnChange.
    void Setup(bool pageMode, int hostId, const TStyleMacros* styleMacros, bool bannerTab);
    bool PageMode() const { return FPageMode; }
    int HostId() const { return FHostId; }
    bool BannerTabShown() const { return FBannerTab; }

    static int OptionCount() { return ::OptionCount; }
    static QString OptionName(int index);
    static int OptionKind(int index);

    // Value texts: a box's text, an editor's whole text, "1"/"0" for a check
    // box, the chosen item's value for the navigation list.
    QString GetValue(int index) const;
    // Writing an editor clears its undo history; a check box is ticked
    // exactly for "1"; the navigation list chooses the item of that value
    // (the empty text counts as 0). A box shows a loaded text whole, even
    // one longer than what may be typed into it, up to MaxLineText.
    void SetValue(int index, const QString& text);
    bool IsOn(int index) const;
    int AsNumber(int index) const;
    // The option's "Use Default" switch is not ticked.
    bool UsesOwnValue(int index) const;
    // Ticks the "Use Default" switch unless the text is "1".
    void SetOwnValueFlag(int index, const QString& text);

    // Every value and switch at once.
    TOptionValues Values() const;
    void SetValues(const TOptionValues& values);

    // The page's options from the current row of a "getPageOptions" reply; Eof (no row) gives every value
    // empty and every "Use Default" ticked. Sends no OnChange.
    void FillFromPageRow(const TRemoteDataSet& reply);
    // Appends one row to ds: per option name+"_sw" then the typed value (the "dsPageOptions" row).
    void AddPageOptionsRow(TRemoteDataSet& ds) const;
    // The first failing page check, or none.
    std::optional<TOptionCheckFailure> CheckPageOptions() const;

    void ShowTab(int tabIndex);
    // Shows the option's tab (and footer tab) and focuses its control.
    void FocusOption(int index);

    // The control that edits an option, and its "Use Default" switch.
    QWidget* Control(int index) const;
    QCheckBox* Switch(int index) const;
    QTabWidget* PageControl() const { return pcOpts; }
    // The seven HTML editors, in option order.
    std::vector<TframeHtmlEdit*> Editors() const;

    // While a TFilling lives, changes send no OnChange.
    class TFilling
    {
    public:
        explicit TFilling(TframeOptions& frame);
        ~TFilling();
        TFilling(const TFilling&) = delete;
        TFilling& operator=(const TFilling&) = delete;

    private:
        TframeOptions& Frame;
    };

signals:
    void OnChange();
    void OnEditorFocus(TframeHtmlEdit* editor); // nullptr when the focus left the editors

private:
    void BuildTabs();
    QWidget* BuildOptionTab(int tab, int subTab);
    void AddOption(class QGridLayout* grid, int index);
    QWidget* MakeControl(int index);
    void FillNavList();
    void SelectNav(int value);
    void PickFlashColor();
    void Changed();

    QTabWidget* pcOpts = nullptr;
    QTabWidget* pcFooters = nullptr;
    QComboBox* cboNavOpt = nullptr;
    QLineEdit* edtFlashBkgColor = nullptr;
    QPushButton* btnFlashSource = nullptr;
    QPushButton* btnFlashBkgColor = nullptr;
    QPushButton* btnBannerSource = nullptr;
    std::array<QWidget*, ::OptionCount> Controls{};
    std::array<QCheckBox*, ::OptionCount> Switches{};

    bool FPageMode = false;
    int FHostId = 0;
    bool FBannerTab = true;
    int Filling = 0;
};
