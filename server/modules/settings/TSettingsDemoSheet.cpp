// The garden centre's style sheet: the look of its previews.

#include "TSettingsDemo.h"

// Returns a pointer to a raw string literal, which has static storage, so the text stays valid for
// the whole run and callers must not free it.
const char* TSettingsDemo::GardenStyleSheet()
{
    // The rules hang off body classes and element classes. With body class "wide" the .page box
    // grows from 960px to 1200px. With "nav-left" the horizontal menu bar becomes a vertical list
    // with underlined entries. Main sets the content beside a 200px aside in a flex row. The
    // classes .navbar, .breadcrumbs, .preview-note, .submenu and .results style their own blocks,
    // and markup without these classes gets only the base body, header and footer rules.
    return R"css(/* Demo Garden Centre */
body { margin: 0; font-family: Georgia, serif; color: #222; background: #f4f1ea; }
.page { max-width: 960px; margin: 0 auto; background: #fff; box-shadow: 0 0 8px #ccc; }
body.wide .page { max-width: 1200px; }
a { color: #2f5d34; }

header { background: #2f5d34; color: #fff; padding: 18px 24px; overflow: hidden; }
header h1 { margin: 0; font-size: 26px; }
header .banner { float: right; margin-left: 16px; border: 2px solid #e8f0dc; }
header .search { margin-top: 10px; }
header .search input { width: 200px; padding: 3px; }

.menu ul { list-style: none; margin: 0; padding: 0 16px; background: #3f7a45; }
.menu li { display: inline-block; }
.menu a { display: block; padding: 8px 12px; color: #fff; text-decoration: none; }
.menu li.current a, .menu a:hover { background: #2f5d34; }
body.nav-left .menu ul { padding: 0; background: none; }
body.nav-left .menu li { display: block; }
body.nav-left .menu a { color: #2f5d34; border-bottom: 1px solid #e4eadb; }
body.nav-left .menu li.current a { background: #e8f0dc; }
.submenu ul { list-style: none; margin: 0 0 12px; padding: 0; }
.submenu a { display: block; padding: 4px 0; }

.navbar { background: #fff3c4; padding: 6px 24px; font-size: 14px; }
.breadcrumbs { padding: 8px 24px 0; font-size: 13px; color: #666; }
.preview-note { background: #fff3c4; padding: 4px 24px; font: 12px sans-serif; }

main { display: flex; gap: 20px; padding: 20px 24px; }
main .content { flex: 1; }
main aside { width: 200px; font-size: 14px; }
aside .snippet, aside .sidebar-top, aside .sidebar-bottom { background: #f0f5e8; padding: 8px 12px; margin-bottom: 12px; }
aside h3 { margin: 0 0 6px; font-size: 16px; color: #2f5d34; }

footer { border-top: 1px solid #ddd; padding: 12px 24px; font-size: 13px; color: #666; }
footer .footer-main div { margin: 2px 0; }
.results li { margin-bottom: 12px; }
.results small { color: #3f7a45; }
)css";
}
