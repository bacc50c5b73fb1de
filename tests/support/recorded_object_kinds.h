#pragma once

#include <string_view>

namespace velunor::testing {

// What the test servers that record calls name the objects their members give: the kind of
// Word object, as the recorded save sequence names it. Members not listed give an object
// named after the member itself ("Range.Font" gives a "Font").
struct RecordedObjectKind {
    std::u16string_view receiver;
    std::u16string_view member;
    std::u16string_view kind;
};

inline constexpr RecordedObjectKind recordedObjectKinds[] = {
    {u"Documents", u"Add", u"Document"},     {u"Tables", u"Add", u"Table"},
    {u"Tables", u"Item", u"Table"},          {u"Columns", u"Item", u"Column"},
    {u"Document", u"Content", u"Range"},     {u"Characters", u"Last", u"Range"},
    {u"Rows", u"Item", u"Row"},              {u"Rows", u"Add", u"Row"},
    {u"Sections", u"Item", u"Section"},      {u"Headers", u"Item", u"HeaderFooter"},
    {u"Footers", u"Item", u"HeaderFooter"},
};

inline std::u16string_view recordedObjectKind(std::u16string_view receiver, std::u16string_view member)
{
    for (const RecordedObjectKind& known : recordedObjectKinds) {
        if (known.receiver == receiver && known.member == member)
            return known.kind;
    }
    return member;
}

// Reading End gives this position, so that the map's "collapse to the end" steps can be replayed.
inline constexpr int recordedRangeEnd = 100;

}  // namespace velunor::testing
