/*
 * Builds the products' set of parts for the shared search set-up window and passes it to the base
 * constructor. The database-field reader loads a fresh TShopConfig on each call. So after a
 * ProductConfigSaved message, ReceiveMessages can reload the list with the new fields.
 */
#include "TfrmShopSearchConfig.h"

#include "TFormsMessages.h"
#include "TModuleHost.h"
#include "TSearchConfig.h"
#include "TShopConfig.h"

namespace {

TSearchSetupParts ShopParts(TModuleHost& host)
{
    TSearchSetupParts p;
    p.WindowName = QStringLiteral("frmShopSearchConfig");
    p.Captions = {QStringLiteral("Save Changes        Ctrl+S"), QStringLiteral("Cancel Changes      Esc"),
                  QStringLiteral("Exit")};
    p.Procs = TSearchChecks::Procs();
    p.LockArea = LockArea::ProductSearch;
    p.Checks = TSearchChecks::Texts();
    // Every removal asks the same question; the entry itself is not used.
    p.RemoveQuestion = [](const TSearchEntry&) {
        return TBrMsgYn{Msg("000276a"), Msg("000277a"), Msg("000278a")};
    };
    p.OverwriteQuestion = {Msg("000266a") + Msg("000266b"), Msg("000267a"), Msg("000268a")};
    p.CancelQuestion = {Msg("000273a"), Msg("000274a"), Msg("000275a")};
    p.CloseQuestion = {Msg("000269a"), Msg("000270a"), Msg("000271a"), QStringLiteral("Cancel Close")};
    p.Names = {QStringLiteral("lstSearch"),       QStringLiteral("edtFormDesc"),
               QStringLiteral("memQry"),          QStringLiteral("mnuSearch"),
               QStringLiteral("mnuSearchAddNew"), QStringLiteral("mnuSearchRemove"),
               QStringLiteral("mnuQry")};
    p.NameMaxLength = 35;
    p.WrapQuery = false;
    p.Size = QSize(760, 480);
    p.FixedSize = true;
    // The product name and code, then the database's own fields.
    p.ReadDatabaseFields = [&host] {
        TShopConfig config;
        config.HostId = host.HostId();
        config.Load();
        QStringList fields = {QStringLiteral("productName"), QStringLiteral("productCode")};
        for (int i = 0; i < config.FieldCount(); ++i) {
            const TFieldProps props = config.GetProps(i);
            fields << TUserDefinedDbField::ColumnName(props) + QStringLiteral(" (") + props.Name +
                          QLatin1Char(')');
        }
        return fields;
    };
    return p;
}

} // namespace

TfrmShopSearchConfig::TfrmShopSearchConfig(TModuleHost& host) : TfrmSearchConfig(host, ShopParts(host)) {}

void TfrmShopSearchConfig::Open()
{
    TfrmSearchConfig::Open();
    // What was saved before this loading is in it already.
    Host().Messages().Receive(this, TFormMessage::ProductConfigSaved, [](const QString&) {});
}

void TfrmShopSearchConfig::ReceiveMessages()
{
    // A hidden window takes no messages here; Open, when it shows again, loads the fields afresh.
    if (!isVisible())
        return;
    Run([this] {
        Host().Messages().Receive(this, TFormMessage::ProductConfigSaved,
                                  [this](const QString&) { ReloadDatabaseFields(); });
    });
}
