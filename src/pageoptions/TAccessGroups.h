#pragma once
// The member groups a page can be restricted to: the page's access list
// offers them, the members window edits them.

#include <QList>
#include <QString>

class TCallGroup;

struct TAccessGroup
{
    int Id = 0;
    QString Name;
};

// Every member group of the website, as "getMembersGroupList" lists them.
QList<TAccessGroup> ReadAccessGroups(int hostId);
// The same as a call of group: groups is set once it ran (and must live
// until then).
void ReadAccessGroups(TCallGroup& group, int hostId, QList<TAccessGroup>& groups);
