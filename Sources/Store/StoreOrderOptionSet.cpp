#include "Store/StoreOrderOptionSet.h"

QString StoreOrderOptionSet::generateOptionsString() const
{
    if (!m_optionItems || m_optionItems->isEmpty())
        return QString("");
    // A set without a name still opens its parenthesis, so the text stays balanced.
    QString text = m_name ? "(" + *m_name + " : " : QString("(");
    for (const StoreOrderOptionItem& option : *m_optionItems)
        text += option.name().value_or(QString()) + " + ";
    if (text.size() > 3)
        text.chop(3);
    return text + ") ";
}
