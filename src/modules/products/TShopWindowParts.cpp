#include "TShopWindowParts.h"

#include "TLocking.h"
#include "TModal.h"
#include "TfrmComboSelect.h"

#include <QStatusBar>
#include <QWidget>

TStatusLine::TStatusLine(QStatusBar* bar, const QString& text) : Bar(bar)
{
    Bar->showMessage(text);
    Bar->repaint();
}

TStatusLine::~TStatusLine()
{
    Bar->clearMessage();
}

bool MayOverwrite(TLocking& lock, int area, int recordId, const TOverwriteCodes& codes)
{
    if (!lock.ChangedByAnotherUser(area, recordId))
        return true;
    return AlertYesNo({Msg(codes.Text) + Msg(codes.Text2), Msg(codes.Overwrite), Msg(codes.Keep)});
}

std::optional<TPick> PickOne(QWidget* parent, const QString& caption, const QString& label,
                             const QString& required, const QList<TPick>& lines, int preselect, int width)
{
    TfrmComboSelect dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.SetLabel(label);
    dialog.SetRequiredMessage(required);
    for (const TPick& line : lines)
        dialog.AddItem(line.Text, line.Id);
    if (preselect >= 0)
        dialog.SelectId(preselect);
    if (width > 0) {
        // The dialog keeps the size of its layout: the list makes it wider.
        if (auto* items = dialog.findChild<QWidget*>(QStringLiteral("cboItems")))
            for (int round = 0; round < 3 && dialog.sizeHint().width() != width; ++round)
                items->setMinimumWidth(items->minimumWidth() + width - dialog.sizeHint().width());
    }
    if (ShowModal(dialog) != QDialog::Accepted || !dialog.HasSelection())
        return std::nullopt;
    return TPick{dialog.SelectedText(), dialog.SelectedId()};
}
