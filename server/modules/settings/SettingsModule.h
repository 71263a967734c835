#pragma once
// The site settings of the service: website options and style sheets,
// members and groups, custom PHP hooks, backups and the site-search index.

struct TServerModule;

const TServerModule& SettingsModule();
