/*
 * Builds the web-content control's page as text, one indented line at a time through line().
 * htmlCode turns each of the four colour settings into six hex digits with colorText and escapes
 * the title once. That title then fills both the head's title element and the header div. The
 * optional content follows unchanged inside the description block. emptyPage gives the bare
 * skeleton with the same indentation and line endings.
 */
#include "Extensions/CustomHTMLPage.h"

#include "Extensions/ColorExtensions.h"

namespace {

// A stored QColor is taken as it is, and a text goes through colorWithHexString, so "#1A2B3C" and
// "1A2B3C" both read. Any other variant type falls to no colour, just as a missing key does.
QString colorText(const QVariantMap& settings, const char* key)
{
    const QVariant value = settings.value(QLatin1String(key));
    const QColor color = value.typeId() == QMetaType::QColor ? value.value<QColor>()
        : value.typeId() == QMetaType::QString             ? ColorExtensions::colorWithHexString(value.toString())
                                                           : QColor();
    return ColorExtensions::hexStringFromColor(color);
}

// The indent is a count of spaces. Because each call ends its own line, the page is the plain
// concatenation of calls; line(page, 6, "") writes six spaces and a line feed.
void line(QString& page, int indent, const QString& text)
{
    page += QString(indent, QLatin1Char(' '));
    page += text;
    page += QLatin1Char('\n');
}

} // namespace

QString CustomHTMLPage::emptyPage()
{
    QString page;
    line(page, 0, "<html>");
    line(page, 2, "<head>");
    line(page, 2, "</head>");
    line(page, 2, "<body>");
    line(page, 2, "</body>");
    line(page, 0, "</html>");
    return page;
}

QString CustomHTMLPage::htmlCode(const QVariantMap& settings)
{
    const QString headerTitle = colorText(settings, "HeaderTitleColor");
    const QString headerBackground = colorText(settings, "HeaderBackgroundColor");
    const QString contentText = colorText(settings, "ContentTextColor");
    const QString contentBackground = colorText(settings, "ContentBackgroundColor");
    // The title is text: markup in it shows as typed.
    const QString title = settings.value("Title").toString().toHtmlEscaped();

    QString page;
    line(page, 0, "<html>");
    line(page, 2, "<head>");
    line(page, 4, QString("<title>%1</title>").arg(title));
    line(page, 2, "</head>");
    line(page, 2, "<style type=\"text/css\" media=\"screen\">");
    // Only the content background is substituted here; the font list and margins are fixed for
    // every page.
    line(page, 6, QString("body { margin: 0; font: 30px \"Lucida Grande\", \"Lucida Sans Unicode\", verdana, lucida, "
                          "helvetica, sans-serif; background: #%1; }")
                      .arg(contentBackground));
    // The two-argument arg fills %1 with the header background and %2 with the title colour in one
    // pass.
    line(page, 6, QString("#title { padding-left: 15px; padding-right: 15px; padding-top: 10px; padding-bottom: 10px; "
                          "background: #%1; font-size: 16px; color: #%2; }")
                      .arg(headerBackground, headerTitle));
    line(page, 6, "#titleLine          { height: 1px; background: #999999; }");
    // The content background is repeated on the description block, so it shows even where the body
    // background does not reach.
    line(page, 6, QString("#description        { background: #%1; }").arg(contentBackground));
    line(page, 6, QString("#descriptionContent { margin-left: 15px; margin-right: 15px; margin-top: 10px; "
                          "margin-bottom: 10px; font-size: 10px; color: #%1; }")
                      .arg(contentText));
    line(page, 6, "");
    line(page, 6, "span.text { font-size: 22px; font-style: bold; }");
    line(page, 6, "span.data { font-size: 22px; font-style: normal; }");
    line(page, 6, "img { height: auto; max-width: 100%; }");
    line(page, 6, "");
    line(page, 6, "");
    line(page, 2, "</style>");
    line(page, 2, "<body>");
    line(page, 4, "<div id=\"title\">");
    // The already escaped title goes into the visible header as well, so angle brackets typed in
    // it show as characters.
    line(page, 6, title);
    line(page, 4, "</div>");
    line(page, 4, "<div id=\"titleLine\"></div>");
    line(page, 4, "<div id=\"description\">");
    line(page, 8, "<div id=\"descriptionContent\">");
    // Without the key, the content block holds only the two line breaks written below.
    if (settings.contains("Content"))
        line(page, 12, settings.value("Content").toString());
    line(page, 12, "<br><br>");
    line(page, 8, "</div>");
    line(page, 4, "</div>");
    line(page, 2, "</body>");
    line(page, 0, "</html>");
    return page;
}
