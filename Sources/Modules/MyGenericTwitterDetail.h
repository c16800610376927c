#pragma once

#include "Modules/MyGenericNewsDetail.h"

// The tweet page of the Twitter module, on the article page "PageNewsDetail"
// with its web content and tool bar. Nothing gives it a tweet: it is built,
// themed and given settings, and shows what its template holds.
class MyGenericTwitterDetail : public MyGenericNewsDetail {
};
