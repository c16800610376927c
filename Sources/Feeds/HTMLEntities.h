#pragma once

#include <QByteArray>
#include <string_view>

// The named character entities of HTML 4, which many feeds use without
// declaring them (&nbsp;, &hellip;, &eacute;).
namespace HTMLEntities {

// The character an entity name stands for, or 0 for a name HTML 4 does not have.
char32_t codePoint(std::string_view name);

// Every entity as a DTD declaration ("<!ENTITY nbsp "&#160;">"), for an XML
// reader to take as the document's external subset.
const QByteArray& declarations();

}
