/*
 * Builds the image dialog and keeps its fields consistent. The image field starts at the images
 * folder, or shows a fixed template field. Browse gets a file from the picker hook, and
 * UseImageFile asks the web service for that file's size. While the keep-ratio box is ticked,
 * OnHeight and OnWidth rewrite the other size field through SetSizeQuietly, whose Adjusting flag
 * stops each rewrite from firing the opposite handler back. TryAccept closes with OK only when a
 * file name follows the folder, and Choice then returns every field as text.
 */
#include "TfrmImageAttrs.h"

#include "TDialogParts.h"
#include "TElementPickers.h"
#include "TMessages.h"
#include "TNumberKeyFilter.h"
#include "TfrmDataWebRqst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Prefix of every image reference chosen here: the field starts with it, the caret returns after
// it, and TryAccept refuses it on its own.
const QString ImagesFolder = QStringLiteral("images/");

// The image field: entering it puts the caret back after "images/".
class TImageRefEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Deselects and puts the caret after the prefix so typing adds a file name instead of
    // replacing the whole text; qMin keeps the position inside a text shorter than the prefix, and
    // a read-only (template field) edit is left alone.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(qMin(static_cast<int>(ImagesFolder.size()), static_cast<int>(text().size())));
        }
    }
};

QLineEdit* NumberField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    TNumberKeyFilter::Integer(field, false);
    return field;
}
} // namespace

TfrmImageAttrs::TfrmImageAttrs(int hostId, const QString& presetField, const QString& alt, QWidget* parent)
    : QDialog(parent), HostId(hostId)
{
    setObjectName(QStringLiteral("frmImageAttrs"));
    setWindowTitle(QStringLiteral("Image Attributes"));
    edtImage = new TImageRefEdit(this);
    edtImage->setObjectName(QStringLiteral("edtImage"));
    btnFiles = new QPushButton(QStringLiteral("Browse..."), this);
    btnFiles->setObjectName(QStringLiteral("btnFiles"));
    cboAlign = new QComboBox(this);
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    cboAlign->addItems({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Top"),
                        QStringLiteral("Middle"), QStringLiteral("Bottom"), QStringLiteral("None")});
    edtAlt = new QLineEdit(alt, this);
    edtAlt->setObjectName(QStringLiteral("edtAlt"));
    edtAlt->setMaxLength(255);
    cboBorder = new QComboBox(this);
    cboBorder->setObjectName(QStringLiteral("cboBorder"));
    for (int i = 0; i <= 10; ++i)
        cboBorder->addItem(QString::number(i));
    edtHeight = NumberField(this, "edtHeight");
    edtWidth = NumberField(this, "edtWidth");
    chkKeepRatio = new QCheckBox(QStringLiteral("Keep Width/Height Ratio"), this);
    chkKeepRatio->setObjectName(QStringLiteral("chkKeepRatio"));
    edtVspace = NumberField(this, "edtVspace");
    edtHspace = NumberField(this, "edtHspace");

    auto* grid = new QGridLayout;
    int row = 0;
    const auto addRow = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Image:"), edtImage, btnFiles);
    addRow(QStringLiteral("Align:"), cboAlign);
    addRow(QStringLiteral("Alt"), edtAlt);
    addRow(QStringLiteral("Border:"), cboBorder, new QLabel(QStringLiteral("Pixels"), this));
    addRow(QStringLiteral("Height:"), edtHeight);
    addRow(QStringLiteral("Width:"), edtWidth, chkKeepRatio);
    addRow(QStringLiteral("Vertical Spacing:"), edtVspace);
    addRow(QStringLiteral("Horizontal Spacing"), edtHspace);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancel(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &TfrmImageAttrs::TryAccept);
    connect(btnFiles, &QPushButton::clicked, this, &TfrmImageAttrs::Browse);
    connect(chkKeepRatio, &QCheckBox::toggled, this, &TfrmImageAttrs::OnKeepRatio);
    connect(edtHeight, &QLineEdit::textChanged, this, &TfrmImageAttrs::OnHeight);
    connect(edtWidth, &QLineEdit::textChanged, this, &TfrmImageAttrs::OnWidth);

    // With a template field the reference is shown as {field}, cannot be edited or browsed, and
    // also becomes the alt text; otherwise it starts as the bare folder with the caret after it.
    if (!presetField.isEmpty()) {
        edtImage->setText(QLatin1Char('{') + presetField + QLatin1Char('}'));
        edtImage->setReadOnly(true);
        edtImage->setEnabled(false);
        edtAlt->setText(presetField);
        btnFiles->hide();
        cboAlign->setFocus();
    } else {
        edtImage->setText(ImagesFolder);
        edtImage->setCursorPosition(static_cast<int>(ImagesFolder.size()));
        edtImage->setFocus();
    }
    // The file manager picker is wired once it exists.
    btnFiles->setEnabled(bool(TElementPickers::PickFile));
    cboAlign->setCurrentIndex(0);
    cboBorder->setCurrentIndex(0);
    // The ratio box stays off until UseImageFile learns a real size, since a ratio needs both
    // numbers above zero.
    chkKeepRatio->setEnabled(false);
}

void TfrmImageAttrs::SetSpacing(const QString& spacing)
{
    edtVspace->setText(spacing);
    edtHspace->setText(spacing);
}

TImageChoice TfrmImageAttrs::Choice() const
{
    // The brace list follows TImageChoice's member order, so reordering either side puts values in
    // the wrong members; every value is the raw field text, unchecked here.
    return {edtImage->text(),  cboAlign->currentText(), edtAlt->text(),    cboBorder->currentText(),
            edtHeight->text(), edtWidth->text(),        edtVspace->text(), edtHspace->text()};
}

void TfrmImageAttrs::Browse()
{
    if (!TElementPickers::PickFile)
        return;
    // An empty optional means the picker was dismissed, and nothing changes.
    if (const std::optional<QString> file = TElementPickers::PickFile(this, HostId, TPickedFileKind::Images))
        UseImageFile(*file);
}

void TfrmImageAttrs::UseImageFile(const QString& folderAndFile)
{
    const QString reference = ImagesFolder + folderAndFile;
    // These stay 0 unless the service answers OK, which leaves the size fields and the ratio box
    // as they were.
    int height = 0;
    int width = 0;
    try {
        TfrmDataWebRqst request(HostId);
        request.AddStrParam(QStringLiteral("file"), reference);
        request.Execute(QStringLiteral("getImageFileHeightWidth"));
        TRemoteDataSet& reply = request.Results();
        if (reply.AsString(QStringLiteral("result")) == QLatin1String("OK")) {
            height = reply.AsInteger(QStringLiteral("fheight"));
            width = reply.AsInteger(QStringLiteral("fwidth"));
        } else {
            // The service answered, but not OK; the message puts the reference between its two
            // parts.
            ShowError(MessageText(QStringLiteral("000059a")) + reference +
                      MessageText(QStringLiteral("000059b")));
        }
    } catch (const EWebServiceException&) {
        ShowError(MessageText(QStringLiteral("000060a")) + reference +
                  MessageText(QStringLiteral("000060b")));
    } catch (const std::exception& e) {
        // No answer at all (no connection, a refusing proxy): the call's own
        // error; the size stays unknown as for a server error. Called from a
        // button, so nothing may leave through the event loop.
        ShowException(e);
    }
    edtImage->setText(reference);
    if (height > 0 && width > 0) {
        SetSizeQuietly(edtHeight, height);
        SetSizeQuietly(edtWidth, width);
        chkKeepRatio->setEnabled(true);
        // If the box is already ticked, setChecked(true) would emit no toggled signal, so
        // OnKeepRatio is called directly to take the new ratio; otherwise ticking it emits
        // toggled, which does the same. For example, height 400 and width 300 give Ratio 0.75.
        if (chkKeepRatio->isChecked())
            OnKeepRatio();
        else
            chkKeepRatio->setChecked(true);
    }
}

void TfrmImageAttrs::SetSizeQuietly(QLineEdit* field, int value)
{
    // Adjusting is set around the write so the textChanged handlers ignore it; the old value is
    // restored rather than cleared, so a nested call keeps it set.
    const bool was = Adjusting;
    Adjusting = true;
    field->setText(QString::number(value));
    Adjusting = was;
}

void TfrmImageAttrs::OnKeepRatio()
{
    const int height = NumberFieldValue(edtHeight->text());
    const int width = NumberFieldValue(edtWidth->text());
    // Ratio is width over height, taken only while the box is ticked and both sizes are above
    // zero; otherwise the previous ratio stays.
    if (chkKeepRatio->isChecked() && height > 0 && width > 0)
        Ratio = static_cast<double>(width) / height;
}

void TfrmImageAttrs::OnHeight()
{
    if (Adjusting || !chkKeepRatio->isChecked() || Ratio <= 0)
        return;
    // Width follows height times Ratio, truncated: with Ratio 0.75, typing height 200 sets width
    // 150.
    SetSizeQuietly(edtWidth, static_cast<int>(NumberFieldValue(edtHeight->text()) * Ratio));
}

void TfrmImageAttrs::OnWidth()
{
    // A ratio of 0 (never taken) would divide by zero: nothing to keep then.
    if (Adjusting || !chkKeepRatio->isChecked() || Ratio <= 0)
        return;
    // Height follows width divided by Ratio, truncated: with Ratio 0.75, width 100 gives height
    // 133.
    SetSizeQuietly(edtHeight, static_cast<int>(NumberFieldValue(edtWidth->text()) / Ratio));
}

void TfrmImageAttrs::TryAccept()
{
    const QString image = edtImage->text();
    // An empty reference and a folder-only one get different messages; focus goes back to the
    // image field and the dialog stays open.
    if (image.isEmpty() || image == ImagesFolder) {
        ShowError(MessageText(image.isEmpty() ? QStringLiteral("000057a") : QStringLiteral("000058a")));
        edtImage->setFocus();
        return;
    }
    accept();
}
