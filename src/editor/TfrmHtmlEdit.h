#pragma once
// "Edit as HTML": a plain multi-line field edited in the HTML editor frame.
// The caller sets the caption, host id, style macros and text, shows the
// dialog and on OK reads the text back. It keeps no backups.

#include <QDialog>
#include <QString>

class TCurrentEditor;
class TEditMenu;
class TframeHtmlEdit;
class TStyleMacros;

class TfrmHtmlEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHtmlEdit(QWidget* parent = nullptr);
    ~TfrmHtmlEdit() override;

    int HostId = 0;
    const TStyleMacros* StyleMacros = nullptr;
    QString Text;

    TframeHtmlEdit* Frame() const { return htmlEdit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Prepare();
    void Confirm();

    TframeHtmlEdit* htmlEdit = nullptr;
    TCurrentEditor* Current = nullptr;
    TEditMenu* EditMenu = nullptr;
    bool Prepared = false;
};
