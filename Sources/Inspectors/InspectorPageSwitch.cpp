/*
 * Builds a row of exclusive page segments across a layout body, with a content view under them
 * that holds the pages. Pages added with addPage start hidden. show displays one page, hides the
 * previous one, and resizes the content view and the body to that page's height.
 */
#include "Inspectors/InspectorPageSwitch.h"

#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QButtonGroup>
#include <QPushButton>

InspectorPageSwitch::InspectorPageSwitch(View* body, QObject* owner, const QStringList& titleKeys,
                                         std::function<void()> changed)
    : m_body(body)
{
    m_segments = new QButtonGroup(owner);
    m_segments->setExclusive(true);
    // The 228-wide row is split evenly. Two keys give 114 each, at x 16 and 130; integer division
    // drops any remainder, and an empty list avoids dividing by zero.
    const int width = titleKeys.isEmpty() ? 0 : 228 / int(titleKeys.size());
    for (int i = 0; i < titleKeys.size(); ++i) {
        auto* segment = new QPushButton(Localized(titleKeys.at(i)), body);
        segment->setObjectName(QStringLiteral("PageSegment%1").arg(i));
        segment->setCheckable(true);
        segment->setGeometry(16 + i * width, 8, width, 26);
        m_segments->addButton(segment, i);
    }
    QObject::connect(m_segments, &QButtonGroup::idClicked, owner, [changed](int) { changed(); });
    // Checking in code sends no click, so changed does not run here.
    check(0);

    m_content = new View(QRectF(0, kSegmentsHeight, body->frame().width(), 0));
    m_content->setAutoresizingMask(View::WidthSizable);
    body->addSubview(m_content);
}

QAbstractButton* InspectorPageSwitch::button(int page) const
{
    return m_segments->button(page);
}

int InspectorPageSwitch::checkedPage() const
{
    return qMax(0, m_segments->checkedId());
}

void InspectorPageSwitch::check(int page)
{
    if (QAbstractButton* segment = m_segments->button(page))
        segment->setChecked(true);
}

void InspectorPageSwitch::addPage(View* page)
{
    m_content->addSubview(page);
    page->hide();
}

void InspectorPageSwitch::show(QWidget* page)
{
    page->setGeometry(0, 0, m_content->width(), page->height());
    if (m_current && m_current != page)
        m_current->hide();
    page->show();
    m_current = page;
    m_content->setFrameSize(QSizeF(m_content->frame().width(), page->height()));
    m_body->setFrameSize(QSizeF(m_body->frame().width(), kSegmentsHeight + page->height()));
}
