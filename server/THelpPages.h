#pragma once
// The help pages of Brisko Updating (the manual, the tutorial and the cheat
// sheet), served from a folder at "/manual/", "/tutorial/" and
// "/cheatsheet/", so that a program pointed at this service shows real help
// without reaching the vendor's site.

#include "TPreviewService.h"

#include <string>

class THelpPages
{
public:
    // folder holds help.css and one folder per kind of help, each with its
    // index.html; a missing folder answers "not found" for every page.
    explicit THelpPages(std::string folder);

    // path is what follows the first "/": "manual/", "tutorial/login.png",
    // "help.css". Only plain names below the folder are served, and only
    // files that stay inside it whatever links the path passes through.
    TWebAnswer Page(const std::string& path) const;

    // The help folder of the program at programPath: "help" in the installed
    // data folder when the program is installed, else "help" next to it.
    static std::string DefaultFolder(const std::string& programPath);

    // The path of the running program, whatever it was started as.
    static std::string RunningProgram(const char* argv0);

private:
    std::string Folder;
};
