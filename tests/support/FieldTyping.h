#pragma once

#include <QLineEdit>
#include <QTest>

// Replaces the field's text as the user would, then ends with Return.
inline void typeAndReturn(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
