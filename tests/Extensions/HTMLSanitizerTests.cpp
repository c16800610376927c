#include "Extensions/HTMLSanitizer.h"

#include <gtest/gtest.h>

using HTMLSanitizer::sanitizedHTML;

TEST(HTMLSanitizer, KeepsFormattingAndDropsWhatRunsOrLoads)
{
    const struct {
        const char* html;
        const char* safe;
    } rows[] = {
        {"<p>One <b>two</b> <i>three</i><br/>four &amp; five</p>", "<p>One <b>two</b> <i>three</i><br>four &amp; five</p>"},
        {"<a href=\"https://a.com/x?a=1&amp;b=2\" target=_blank>a</a>", "<a href=\"https://a.com/x?a=1&amp;b=2\">a</a>"},
        {"<a href='mailto:a@b.c'>m</a><img src='mailto:a@b.c'>", "<a href=\"mailto:a@b.c\">m</a><img>"},
        {"<img src=http://a.com/p.png alt=\"x\" onerror=\"alert(1)\" ONLOAD=alert(2)>", "<img src=\"http://a.com/p.png\" alt=\"x\">"},
        {"a<script>alert('</b>')</script>b", "ab"},
        {"a<SCRIPT src=x.js></SCRIPT >b", "ab"},
        {"a<script>never closed", "a"},
        {"a<style>body{display:none}</style>b", "ab"},
        {"<iframe src=\"http://a.com\"><p>x</p></iframe>b", "b"},
        {"<object data=x><object data=y></object><p>in</p></object>b", "b"},
        {"<embed src=x>b", "b"},
        {"<svg><script>alert(1)</script></svg>b<math><mi>x</mi></math>", "b"},
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>b", "<img>\"&gt;b"},
        {"<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\" JaVaScRiPt:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"java&#x09;script:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"javascript&colon;alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", "<a>x</a>"},
        {"<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "<a>x</a>"},
        {"<a href=\"/relative\">x</a><img src=\"file:///etc/passwd\">", "<a>x</a><img>"},
        {"<p title='a\"b<c'>t</p>", "<p title=\"a&quot;b&lt;c\">t</p>"},
        {"<div style=\"color:red\" class=k id=x>t</div>", "<div style=\"color:red\" class=\"k\">t</div>"},
        {"<form action=x><input name=a>t</form>", "t"},
        {"<!-- <script>alert(1)</script> -->t<!doctype html>", "t"},
        {"1 < 2 > 0 <3", "1 &lt; 2 &gt; 0 &lt;3"},
        {"<blink>t</blink></br>", "t"},
        {"<p", "<p>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(sanitizedHTML(QString::fromUtf8(row.html)), QString::fromUtf8(row.safe)) << row.html;
}
