#include "TSeed.h"

#include "TDatabase.h"
#include "TPassword.h"

void TSeed::SeedIfEmpty(TDatabase& db)
{
    TTransaction tx(db);
    {
        TStatement count = db.Prepare("SELECT COUNT(*) FROM users");
        if (count.Step() && count.Int(0) > 0)
            return;
    }
    db.Prepare(R"sql(
INSERT INTO users (login_name, password_hash, full_name, enable_csstab, enable_sysfile_access,
    enable_bannertab, enable_formbuilder, enable_shopconfig, enable_custphp, enable_filterforms,
    enable_sitesearch, enable_techadvanced)
VALUES (?1, ?2, ?3, 1, 1, 1, 1, 1, 1, 1, 1, 1)
)sql")
        .BindBytes(1, DemoLogin)
        .BindBytes(2, TPassword::Hash(DemoPassword))
        .BindBytes(3, "Demo User")
        .Run();
    const char* insertWebsite = "INSERT INTO websites (id, name, domain) VALUES (?1, ?2, ?3)";
    db.Prepare(insertWebsite)
        .Bind(1, DemoWebsiteId)
        .BindBytes(2, "Demo Website")
        .BindBytes(3, "demo.example.com")
        .Run();
    db.Prepare(
          "INSERT INTO user_websites (user_id, website_id) SELECT id, ?1 FROM users WHERE login_name = ?2")
        .Bind(1, DemoWebsiteId)
        .BindBytes(2, DemoLogin)
        .Run();
    tx.Commit();
}
