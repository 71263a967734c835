// The demo shop of the garden website: the shopping-cart and product-search
// plugins, a product set-up with a field of every kind, thousands of plants
// and a few tools sharing a handful of photos, list, detail and cart
// templates, the products of "Garden Tools" and "Seeds", and a search on the
// "Plant Finder" form.

#include "ProductsModule.h"
#include "TDatabase.h"
#include "TDemoImages.h"
#include "TDemoSite.h"
#include "TProductColumns.h"
#include "TProductWriter.h"
#include "TServerOptions.h"
#include "TShopSettings.h"
#include "TSiteFiles.h"
#include "modules/shared/TFormTables.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The number of demo photos; the tools and the plants pick photo-1 to photo-8 by taking their
// number modulo this.
constexpr int kPhotos = 8;

// Fifty plants, chosen in AddPlants by i % 50; the 50 in kGenerated and in the SQL joins must
// equal this count.
const char* const kPlants[][2] = {
    {"Lavender", "Lavandula angustifolia"},
    {"Rosemary", "Salvia rosmarinus"},
    {"Salvia", "Salvia nemorosa"},
    {"Geranium", "Geranium sanguineum"},
    {"Foxglove", "Digitalis purpurea"},
    {"Delphinium", "Delphinium elatum"},
    {"Lupin", "Lupinus polyphyllus"},
    {"Peony", "Paeonia lactiflora"},
    {"Hosta", "Hosta sieboldiana"},
    {"Fern", "Dryopteris filix-mas"},
    {"Aster", "Symphyotrichum novae-angliae"},
    {"Phlox", "Phlox paniculata"},
    {"Rudbeckia", "Rudbeckia fulgida"},
    {"Echinacea", "Echinacea purpurea"},
    {"Verbena", "Verbena bonariensis"},
    {"Nepeta", "Nepeta racemosa"},
    {"Astrantia", "Astrantia major"},
    {"Campanula", "Campanula persicifolia"},
    {"Hellebore", "Helleborus orientalis"},
    {"Heuchera", "Heuchera micrantha"},
    {"Iris", "Iris sibirica"},
    {"Crocosmia", "Crocosmia masoniorum"},
    {"Achillea", "Achillea millefolium"},
    {"Sedum", "Hylotelephium spectabile"},
    {"Alchemilla", "Alchemilla mollis"},
    {"Anemone", "Anemone hupehensis"},
    {"Kniphofia", "Kniphofia uvaria"},
    {"Penstemon", "Penstemon barbatus"},
    {"Scabious", "Scabiosa columbaria"},
    {"Dahlia", "Dahlia pinnata"},
    {"Sweet Pea", "Lathyrus odoratus"},
    {"Sunflower", "Helianthus annuus"},
    {"Cosmos", "Cosmos bipinnatus"},
    {"Nasturtium", "Tropaeolum majus"},
    {"Marigold", "Calendula officinalis"},
    {"Poppy", "Papaver orientale"},
    {"Clematis", "Clematis viticella"},
    {"Honeysuckle", "Lonicera periclymenum"},
    {"Hydrangea", "Hydrangea macrophylla"},
    {"Fuchsia", "Fuchsia magellanica"},
    {"Hebe", "Hebe pinguifolia"},
    {"Viburnum", "Viburnum tinus"},
    {"Camellia", "Camellia japonica"},
    {"Rhododendron", "Rhododendron ponticum"},
    {"Thyme", "Thymus vulgaris"},
    {"Sage", "Salvia officinalis"},
    {"Mint", "Mentha spicata"},
    {"Chives", "Allium schoenoprasum"},
    {"Tomato", "Solanum lycopersicum"},
    {"Runner Bean", "Phaseolus coccineus"},
};
// Twenty-five varieties, chosen by (i / 50) % 25, so a variety changes once every 50 products.
const char* const kVarieties[] = {
    "Alba",        "Rosea",       "Compacta",   "Nana",       "Variegata",   "Aurea",        "Purpurea",
    "Gigantea",    "Grandiflora", "Pendula",    "Elegans",    "Superba",     "Magnifica",    "Atropurpurea",
    "Sunset",      "Midnight",    "Snow Queen", "Royal Blue", "Summer Glow", "Cottage Pink", "Morning Star",
    "Silver Lace", "Golden Glow", "Ruby",       "Velvet"};
struct TForm
{
    const char* Name;
    const char* Units;
    double Price;
};
// Four forms, chosen by (i / 1250) % 4; the first 1250 plants therefore all take the first form,
// "Seeds".
const TForm kForms[] = {{"Seeds", "Packet", 2.49},
                        {"Plug Plants", "Tray of 6", 7.99},
                        {"9cm Pot", "Each", 4.99},
                        {"2 Litre Pot", "Each", 11.99}};
// The number of distinct plant, variety and form combinations, 5000; products from i = 5000 on
// repeat them with " (Batch n)" added, for example i = 5000 gives "Lavender 'Alba' Seeds (Batch
// 2)".
constexpr int kGenerated = 50 * 25 * 4;

// Ten tools, inserted first with codes GC00001 to GC00010; plant codes continue after them.
const char* const kTools[][2] = {
    {"Digging Spade", "Forged carbon steel blade on an ash shaft."},
    {"Border Fork", "Four square tines, light enough for borders."},
    {"Hand Trowel", "Stainless steel, oak handle."},
    {"Bypass Secateurs", "Cuts stems up to 20 mm cleanly."},
    {"Garden Rake", "Twelve teeth for fine tilth."},
    {"Dutch Hoe", "Push hoe for weeding between rows."},
    {"Watering Can 10 Litre", "Galvanised, with a brass rose."},
    {"Long-Handled Shears", "Hedge shears with shock absorbers."},
    {"Kneeler Pad", "Foam pad that saves your knees."},
    {"Potting Tray", "Keeps compost off the bench."},
};

// The colours of the option field; "Orange" was withdrawn, so option 4 is
// no product's any more (the plants take 1, 2, 3, 5, 6 and 7).
const char* const kColourOptions = "1White\r\n1Pink\r\n1Red\r\n0Orange\r\n1Purple\r\n1Blue\r\n1Yellow\r\n";

// One spare field of the demo set-up: Kind picks the kind through TProductColumns::KindOf, Slot is
// its number within that kind, and Position is its place in the field list.
struct TDemoField
{
    char Kind;
    int Slot;
    const char* Name;
    int Position;
    const char* Property; // size, options or format
};
// The Height options number three, which is why the plants take i % 3 + 1 and the tools take "3".
const TDemoField kFields[] = {
    {'T', 1, "Latin Name", 0, "60"},
    {'O', 1, "Colour", 1, kColourOptions},
    {'O', 2, "Height", 2, "1Under 30 cm\r\n130 to 90 cm\r\n1Over 90 cm\r\n"},
    {'B', 1, "Organic", 3, nullptr},
    {'N', 1, "Weight (kg)", 4, ",2"},
    {'D', 1, "Available From", 5, "j M Y"},
    {'I', 1, "Photo", 6, nullptr},
    {'R', 1, "Care Sheet", 7, nullptr},
    {'T', 2, "Description", 8, "0"},
};

// A flower of its own colour on leaves and sky, one per photo, shared by
// many products; written once, with the care sheet, when the folder is new.
void WritePhotos(const std::filesystem::path& site)
{
    // The whole step is skipped once the folder exists, care sheet included, so files removed from
    // an existing folder are not written again.
    const std::filesystem::path folder = site / "images" / "products";
    if (std::filesystem::exists(folder))
        return;
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    // One bloom colour for each photo, indexed by photo number minus one.
    const TRgba blooms[kPhotos] = {{240, 240, 245}, {240, 150, 190}, {200, 30, 50},  {140, 60, 170},
                                   {70, 110, 220},  {245, 215, 40},  {250, 140, 40}, {120, 190, 90}};
    for (int i = 0; i < kPhotos; ++i) {
        const TRgba bloom = blooms[i];
        files.emplace_back(folder / ("photo-" + std::to_string(i + 1) + ".jpg"),
                           TDemoImages::Jpeg(96, 72, [bloom](int x, int y) -> TRgba {
                               const int dx = x - 48, dy = y - 32;
                               if (dx * dx + dy * dy < 18 * 18)
                                   return bloom;
                               return y < 24 ? TRgba{160, 205, 240, 255} : TRgba{50, 130, 60, 255};
                           }));
    }
    files.emplace_back(site / "files" / "care-sheets" / "planting.txt",
                       "Water well after planting and keep moist until established.\r\n");
    // Parent folders are made for each file, since the photos and the care sheet lie in different
    // trees.
    for (const auto& [path, bytes] : files) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        // flush reports a failed write as well as a failed open, and either one stops the seeding
        // with an exception.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
            throw std::runtime_error("cannot write the demo file " + path.string());
    }
}

// Two decimals, as the price columns are written; Money(0.2) gives "0.20".
std::string Money(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Turns a 0-based day of the year into a midnight timestamp in the year the format fixes; day 40
// passes the first month's 31 days, leaving 9, so it gives month 2, day 10.
std::string Date(int dayOfYear)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    // February has 28 days here, and dayOfYear must lie between 0 and 364 or the loop runs past
    // the table; the only caller passes a value modulo 365.
    while (dayOfYear >= kDays[month]) {
        dayOfYear -= kDays[month];
        ++month;
    }
    char text[32];
    std::snprintf(text, sizeof text, "2025-%02d-%02d 00:00:00", month + 1, dayOfYear + 1);
    return text;
}

// Writes the shop settings before any product exists: each spare-field kind's limit is set to its
// pool, then the general keys, then each demo field's name and property.
void AddConfig(TDatabase& db, std::int32_t hostId)
{
    TShopSettings s(db, hostId);
    for (const TSpareKind& k : TProductColumns::Kinds())
        s.Set(k.LimitKey, std::to_string(k.Pool));
    const std::map<std::string, std::string> general = {
        {"pmxCol1Desc", "Retail"},
        {"pmxCol2Desc", "Trade"},
        {"pmxCol3Desc", "Club"},
        {"useProductCode", "1"},
        {"pagingMaxRows", "25"},
        {"cartUrl", "/cart/"},
        {"checkoutUrl", "/checkout/"},
        {"boolTrueSnippet", "<span class=\"yes\">Yes</span>"},
        {"boolFalseSnippet", "<span class=\"no\">No</span>"},
        {"freightFactorName1", "Weight (kg)"},
        {"freightFactorName2", "Volume (litres)"},
        {"cartTemplate",
         "<h1>Your Basket</h1>\r\n{cart_grid_start}\r\n{params_start}\r\n\\ts <table class=\"sctable\">\\\r\n"
         "\\rs <tr class=\"scrow\">\\\r\n\\cs <td class=\"sccell{columnnumber}\">\\\r\n\\ce </td>\\\r\n"
         "\\re </tr>\\\r\n\\te </table>\\\r\n"
         "\\ext_total_format <span class=\"sctotal\">Total: {total}</span>\\\r\n{params_end}\r\n"
         "{col_headers_start}\r\n\\<strong>Qty</strong>\\\r\n\\<strong>Name</strong>\\\r\n"
         "\\<strong>Price</strong>\\\r\n{col_headers_end}\r\n{col_fields_start}\r\n\\{input_qty}\\\r\n"
         "\\{Product Name}\\\r\n\\{Price 1a Value}\\\r\n{col_fields_end}\r\n{cart_grid_end}\r\n"
         "<p>{update_button} {checkout_button} {return_button}</p>"},
    };
    for (const auto& [name, value] : general)
        s.Set(name, value);
    std::map<std::string, int> positions;
    for (const TDemoField& f : kFields) {
        const TSpareKind& k = *TProductColumns::KindOf(f.Kind);
        // The setting name is the kind's name key followed by the slot number.
        s.Set(k.NameKey + std::to_string(f.Slot), f.Name);
        if (f.Property)
            s.Set(k.Prefix + std::to_string(f.Slot) + k.Property, f.Property);
        // Positions are gathered by slot key so that the field list can be built once, after every
        // field is known.
        positions[SlotKey(f.Kind, f.Slot)] = f.Position;
    }
    s.Set("fieldList", s.FieldList(positions));
}

// Column order here must match both the 21 values each tool passes to writer.Insert and the column
// list of the INSERT in AddPlants.
std::vector<const TProductColumn*> DemoColumns()
{
    std::vector<const TProductColumn*> columns;
    for (const char* name :
         {"productName", "productCode", "productSortCode", "productUrl", "seoTitle",  "seoDescription",
          "units",       "priceDesc1",  "price1a",         "price1b",    "price1c",   "freightFactor1",
          "txtField1",   "txtField2",   "imgField1",       "resField1",  "optField1", "optField2",
          "boolField1",  "numField1",   "dateField1"})
        columns.push_back(TProductColumns::Find(name));
    return columns;
}

// A table of texts for SQL, as VALUES rows of (k, text, text, ...).
std::string Values(const std::vector<std::vector<std::string>>& rows)
{
    // Each row gets its index as the first value, so the CTEs in AddPlants can join on k; quotes
    // are doubled, and {"Seeds", "Packet", "2.490000"} becomes (0, 'Seeds', 'Packet', '2.490000').
    std::string sql;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        sql += (k ? ", (" : "(") + std::to_string(k);
        for (const std::string& text : rows[k]) {
            std::string quoted;
            for (const char c : text)
                quoted += c == '\'' ? std::string("''") : std::string(1, c);
            sql += ", '" + quoted + "'";
        }
        sql += ")";
    }
    return sql;
}

// The plants, made by one statement inside the database: seeding runs
// whenever a test starts a service, and thousands of separate inserts cost
// more than the rest of its start together. Names are plain letters, digits,
// blanks and quotes, so lower() gives the same keys as the service's own
// folding, and dropping the quotes and brackets gives the URL slug.
void AddPlants(TDatabase& db, std::int32_t hostId, int count, int firstCode)
{
    std::vector<std::vector<std::string>> plants, varieties, forms;
    for (const auto& p : kPlants)
        plants.push_back({p[0], p[1]});
    for (const char* v : kVarieties)
        varieties.push_back({v});
    for (const TForm& f : kForms)
        forms.push_back({f.Name, f.Units, std::to_string(f.Price)});
    // Spliced into the SQL as text, since it is the threshold for the batch suffix and also its
    // divisor.
    const std::string generated = std::to_string(kGenerated);
    // ?1 is the website, ?2 the number of plants and ?3 the first code. The counter n always
    // yields row 0, so callers pass a count of at least 1. For i = 1 with ?3 = 11 this gives
    // "Rosemary 'Alba' Seeds", price 2.49 + 0.5, slug "rosemary-alba-seeds", code GC00012 and
    // photo (1 + 10) % 8 + 1 = 4, continuing the tools' photo cycle. Prices vary by (i % 7) * 0.5,
    // and dates follow the same (i * 7) % 365 rule as the tools.
    const std::string sql = R"sql(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2),
plants(k, name, latin) AS (VALUES )sql" +
                            Values(plants) + R"sql(),
varieties(k, name) AS (VALUES )sql" +
                            Values(varieties) + R"sql(),
forms(k, name, units, price) AS (VALUES )sql" +
                            Values(forms) + R"sql(),
g AS (
    SELECT n.i AS i, p.name AS plant, p.latin AS latin, f.units AS units,
        CAST(f.price AS REAL) + (n.i % 7) * 0.5 AS price,
        p.name || ' ''' || v.name || ''' ' || f.name ||
            CASE WHEN n.i >= )sql" +
                            generated + R"sql( THEN ' (Batch ' || (n.i / )sql" + generated +
                            R"sql( + 1) || ')' ELSE '' END AS name
    FROM n JOIN plants p ON p.k = n.i % 50 JOIN varieties v ON v.k = (n.i / 50) % 25
    JOIN forms f ON f.k = (n.i / 1250) % 4),
s AS (SELECT *, lower(replace(replace(replace(replace(name, '''', ''), '(', ''), ')', ''), ' ', '-')) AS slug,
    printf('GC%05d', i + ?3) AS code FROM g)
INSERT INTO products (host_id, name_key, url_key, code_key, productName, productCode, productSortCode,
    productUrl, seoTitle, seoDescription, units, priceDesc1, price1a, price1b, price1c, freightFactor1,
    txtField1, txtField2, imgField1, resField1, optField1, optField2, boolField1, numField1, dateField1)
SELECT ?1, CAST(lower(name) AS BLOB), CAST(slug AS BLOB), CAST(lower(code) AS BLOB),
    CAST(name AS BLOB), CAST(code AS BLOB), CAST(slug AS BLOB), CAST(slug AS BLOB),
    x'', x'', CAST('kg' AS BLOB), CAST(units AS BLOB),
    round(price, 2), round(price * 0.7, 2), round(price * 0.9, 2), round(0.2 + (i % 10) * 0.1, 2),
    CAST(latin AS BLOB), CAST('A reliable ' || plant || ' for sunny borders.' AS BLOB),
    CAST('images/products/photo-' || ((i + ?3 - 1) % )sql" +
                            std::to_string(kPhotos) + R"sql( + 1) || '.jpg' AS BLOB),
    CAST(CASE WHEN i % 5 = 0 THEN 'files/care-sheets/planting.txt' ELSE '' END AS BLOB),
    CASE i % 6 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 5 WHEN 4 THEN 6 ELSE 7 END,
    i % 3 + 1, (i % 3 = 0), round(0.1 + (i % 40) * 0.25, 2),
    date('2025-01-01', '+' || ((i * 7) % 365) || ' days') || ' 00:00:00'
FROM s
)sql";
    // A single statement inserts every plant.
    db.Prepare(sql).Bind(1, hostId).Bind(2, count).Bind(3, firstCode).Run();
}

// Adds the products; returns the ids of the tools and of the first seeds.
// The tools are blue and tall, so that each has a value for every option
// field, as the products window asks of a product it saves.
std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> AddProducts(TDatabase& db,
                                                                            std::int32_t hostId, int count)
{
    // The writer inserts values in DemoColumns order and returns each new product's id.
    TProductWriter writer(db, hostId, DemoColumns());
    std::vector<std::int64_t> tools, seeds;
    // A count below ten gives only that many tools and no plants.
    const int toolCount = std::min(count, static_cast<int>(std::size(kTools)));
    for (int i = 0; i < toolCount; ++i) {
        const std::string name = kTools[i][0], description = kTools[i][1];
        // The first tool costs 14.50 and each later one 3 more; the trade and club prices are 0.7
        // and 0.9 of that.
        const double price = 14.5 + 3 * i;
        char code[16];
        // Tool i gets code GC0000(i+1), the same format the SQL uses for plants.
        std::snprintf(code, sizeof code, "GC%05d", i + 1);
        const std::string slug = UrlSlug(name);
        tools.push_back(writer.Insert({name,
                                       code,
                                       slug,
                                       slug,
                                       name + " | Demo Garden Centre",
                                       description,
                                       "kg",
                                       "Each",
                                       Money(price),
                                       Money(price * 0.7),
                                       Money(price * 0.9),
                                       Money(0.2 + (i % 10) * 0.1),
                                       "",
                                       description,
                                       "images/products/photo-" + std::to_string(i % kPhotos + 1) + ".jpg",
                                       "",
                                       "6",
                                       "3",
                                       "0",
                                       Money(0.5 + i * 0.25),
                                       Date((i * 7) % 365)}));
    }
    // Plant codes start right after the last tool's, so no code repeats.
    if (count > toolCount) {
        AddPlants(db, hostId, count - toolCount, toolCount + 1);
        // The first plants made are seeds.
        TStatement st =
            db.Prepare("SELECT id FROM products WHERE host_id = ?1 AND id > ?2 ORDER BY id LIMIT 12");
        // Products with ids above the last tool's are taken to be the plants just made, in
        // insertion order.
        st.Bind(1, hostId).Bind(2, tools.empty() ? 0 : tools.back());
        while (st.Step())
            seeds.push_back(st.Int(0));
    }
    return {tools, seeds};
}

// Returns the new template's id, which the defaults and the page rows refer to.
std::int64_t AddTemplate(TDatabase& db, std::int32_t hostId, const char* viewType, const char* name,
                         const std::string& text)
{
    db.Prepare("INSERT INTO shop_templates (host_id, view_type, name, template) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, hostId)
        .BindText(2, viewType)
        .BindBytes(3, name)
        .BindBytes(4, text)
        .Run();
    return db.LastInsertId();
}

void AddPages(TDatabase& db, std::int32_t hostId, const std::vector<std::int64_t>& tools,
              const std::vector<std::int64_t>& seeds)
{
    // Becomes the default list template and is given to every demo page.
    const std::int64_t grid = AddTemplate(
        db, hostId, "L", "Product Grid",
        "<h1>Our Products</h1>\r\n{grid_start}\r\n{params_start}\r\n\\rows  25\\\r\n\\cols 3\\\r\n"
        "\\ts <table class=\"productitem\">\\\r\n\\rs <tr>\\\r\n\\cs <td>\\\r\n\\ce </td>\\\r\n\\re "
        "</tr>\\\r\n"
        "\\te </table>\\\r\n{params_end}\r\n{content_start}\r\n"
        "<img src=\"{Photo}\" alt=\"{Product Name}\"><br>\r\n{detail_view_link}{Product Name}</a><br>\r\n"
        "{Price 1a Value} {buy_link}\r\n{content_end}\r\n{grid_end}\r\n"
        "<p>Page {page_number} {prev_page_link} {next_page_link}</p>");
    // Added only as a choice; no setting or page refers to it.
    AddTemplate(
        db, hostId, "L", "Compact List",
        "<ul>\r\n{grid_start}\r\n{params_start}\r\n\\rows  50\\\r\n\\cols 1\\\r\n\\ts \\\r\n\\rs \\\r\n"
        "\\cs <li>\\\r\n\\ce </li>\\\r\n\\re \\\r\n\\te \\\r\n{params_end}\r\n{content_start}\r\n"
        "{Product Code} {Product Name} {Price 1a Value}\r\n{content_end}\r\n{grid_end}\r\n</ul>");
    const std::int64_t detail = AddTemplate(
        db, hostId, "D", "Product Detail",
        "<h1>{Product Name}</h1>\r\n<p><em>{Latin Name}</em></p>\r\n<img src=\"{Photo}\" alt=\"{Product "
        "Name}\">"
        "\r\n<p>{Description}</p>\r\n{if_Organic_start}<p>Organically grown</p>{if_Organic_end}\r\n"
        "<p>{Price 1 Description}: {Price 1a Value} {buy_link}</p>");
    TShopSettings s(db, hostId);
    s.Set("dfltListViewTemplateId", std::to_string(grid));
    s.Set("dfltDetailViewTemplateId", std::to_string(detail));

    TStatement templates = db.Prepare("INSERT INTO shop_page_templates (page_thread_id, list_template_id, "
                                      "detail_template_id) VALUES (?1, ?2, ?3)");
    TStatement products = db.Prepare(
        "INSERT INTO shop_page_products (page_thread_id, product_id, sort_order) VALUES (?1, ?2, ?3)");
    const std::vector<std::int64_t> none;
    // The main products page (empty Url2) gets templates but no listed products.
    const struct
    {
        const char* Url2;
        const std::vector<std::int64_t>& Products;
    } pages[] = {{"", none}, {"tools", tools}, {"seeds", seeds}};
    for (const auto& page : pages) {
        // Pages missing from the demo site give 0 and are skipped.
        const std::int64_t thread = TDemoSite::PageThread(db, hostId, "products", page.Url2);
        if (!thread)
            continue;
        // Both statements are prepared once and reset before each reuse.
        templates.Reset().Bind(1, thread).Bind(2, grid).Bind(3, detail).Run();
        int order = 0;
        // Sort order starts at 1 on each page and follows the order of the id list.
        for (const std::int64_t id : page.Products)
            products.Reset().Bind(1, thread).Bind(2, id).Bind(3, ++order).Run();
    }
}

void AddSearch(TDatabase& db, std::int32_t hostId)
{
    // Only a site-wide form (one with no page) named "Plant Finder" qualifies.
    TStatement form = db.Prepare("SELECT id FROM forms WHERE host_id = ?1 AND page_thread_id IS NULL AND "
                                 "formName = CAST('Plant Finder' AS BLOB)");
    form.Bind(1, hostId);
    const std::int64_t shop = TDemoSite::PageThread(db, hostId, "products");
    // With no such form or no products page, no search is added; nothing reports this.
    if (!form.Step() || !shop)
        return;
    // The query filters on the two option fields and on the boolean field, and it skips the
    // boolean test when the form's organic value is 0.
    db.Prepare("INSERT INTO shop_searches (host_id, position, searchName, formId, listPageThreadId, "
               "searchQuery, isSticky) VALUES (?1, 1, ?2, ?3, ?4, ?5, 1)")
        .Bind(1, hostId)
        .BindBytes(2, "Plant Finder")
        .Bind(3, form.Int(0))
        .Bind(4, shop)
        .BindBytes(5,
                   "optField1 = &colour\r\nAND optField2 = &height\r\nAND (&organic = 0 OR boolField1 = 1)")
        .Run();
}

// Adds two rows under "plugins", one for each plugin the shop needs, reusing one statement.
void AddPlugins(TDatabase& db, std::int32_t hostId)
{
    TStatement st = db.Prepare("INSERT INTO site_config (host_id, dat_desc, dat1, dat2) VALUES (?1, "
                               "CAST('plugins' AS BLOB), ?2, ?3)");
    st.Reset().Bind(1, hostId).BindBytes(2, "4").BindBytes(3, "Shopping Cart").Run();
    st.Reset().Bind(1, hostId).BindBytes(2, "5").BindBytes(3, "Product Search").Run();
}

} // namespace

// Seeds nothing unless the garden website exists. Pages need the product ids that AddProducts
// returns, and the search needs the products page that AddPages fills.
void SeedProductsDemo(TDatabase& db, const TSiteFiles& files, const TServerOptions& options)
{
    const std::int32_t garden = TDemoSite::GardenWebsiteId;
    TStatement exists = db.Prepare("SELECT 1 FROM websites WHERE id = ?1");
    exists.Bind(1, garden);
    if (!exists.Step())
        return;
    AddPlugins(db, garden);
    AddConfig(db, garden);
    WritePhotos(files.SiteFolder(garden));
    // options.DemoProducts sets the total: up to ten tools, and the rest are plants.
    const auto [tools, seeds] = AddProducts(db, garden, options.DemoProducts);
    AddPages(db, garden, tools, seeds);
    AddSearch(db, garden);
}
