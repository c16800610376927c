#pragma once

#include "Modules/ArticleScreen.h"

// The post page of the blog module: one post in the web content's own colours.
class MyGenericPostDetail : public ArticleScreen {
public:
    MyGenericPostDetail() = default;
    // Makes the page "PagePostDetail".
    void initWithModule(OneModule* module);

    // Draws the failure over the page, in words for a bad address, no
    // connection or a failed request.
    void failedWithError(const Error& error);

    QVariantMap post() const { return m_item; }
    void setPost(const QVariantMap& post) { m_item = post; }
};
