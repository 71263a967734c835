#pragma once
// The hyperlink dialog in its three kinds: a link to an address or file, an
// e-mail link and a bookmark. It collects and checks the values; the editor
// frame writes the HTML.

#include "THtmlCommands.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLinkTarget;

class TfrmHypLink : public QDialog
{
    Q_OBJECT
public:
    enum TKind { KindUrl = 0, KindMailTo = 1, KindBookmark = 2 };
    enum TLinkType { AnotherWebsite = 0, PageInWebsite, ResourceFile, ImageFile, BookmarkLink };

    // presetField: a template field to link to instead of a file (may be
    // empty); title: the selection.
    TfrmHypLink(int kind, int hostId, const QString& presetField, const QString& title,
                QWidget* parent = nullptr);
    ~TfrmHypLink() override;

    // The values after OK; the target is "none" except for the URL kind.
    TLinkChoice Choice() const;

    // The scheme, "://www." and nothing after: what the URL field starts as.
    static QString WebPrefix();

    QLineEdit* edt1 = nullptr;
    QLineEdit* edt2 = nullptr;
    QComboBox* cboTarget = nullptr;
    QGroupBox* rgLinkType = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* chkNoFollow = nullptr;
    QCheckBox* chkObf = nullptr;

private:
    void SetLinkType(int type);
    void OnLinkType(int type);
    void CleanBookmarkName();
    void Browse();
    void TryAccept();
    bool Refuse(const QString& message, QLineEdit* field);

    int Kind;
    int HostId;
    QString TargetOut = QStringLiteral("none");
    QLabel* lbl1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lblTarget = nullptr;
    QButtonGroup* LinkTypes = nullptr;
    std::unique_ptr<TLinkTarget> Target;
    bool BrowseByType = false;
};
