#pragma once
// The articles module's part of the service: options at two levels, the
// header of each articles page, articles with their pending versions, list
// templates, searches, pre-canned values, the demo articles and the list an
// articles page shows in its preview.

#include <cstdint>
#include <string>

struct TServerModule;
class TDatabase;
class TProcRegistry;
class TSiteFiles;
struct TServerOptions;

TServerModule ArticlesModule();

void RegisterArticleOptionProcs(TProcRegistry& procs);    // OptionProcs.cpp
void RegisterArticleItemProcs(TProcRegistry& procs);      // ItemProcs.cpp
void RegisterArticleListProcs(TProcRegistry& procs);      // ListProcs.cpp
void RegisterArticlePrecannedProcs(TProcRegistry& procs); // PrecannedProcs.cpp
void SeedArticlesDemo(TDatabase& db, const TSiteFiles& files,
                      const TServerOptions& options); // ArticlesDemo.cpp

// The published articles an articles page lists to its visitors, rendered
// through the page's list template; empty for any other page.
std::string ArticlesPreview(TDatabase& db, std::int32_t websiteId,
                            std::int64_t threadId); // ArticlesPreview.cpp
