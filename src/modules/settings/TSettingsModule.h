#pragma once
// The site settings in the main program: the website options and website
// CSS windows, members and groups, the analytics code, the custom PHP hook,
// the backup, the site-search index after publishing, and the user's own
// settings, each behind its item of the main window's menus.

class TModuleHost;

void RegisterSettingsModule(TModuleHost& host);
