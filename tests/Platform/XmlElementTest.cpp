/*
 * Writes an element out, parses it again and compares the two, then checks that text which is not
 * exactly one plain element is refused.
 */
#include "Platform/XmlElement.h"
#include "support/TestRoot.h"

TEST(XmlElement, SurvivesMarkupAndDropsWhatXmlCannotCarry)
{
    const QString hostile = "<b>&\"'\r\n\t😀";
    const XmlElement element{"message",
                             {{"to", hostile}},
                             {},
                             {{"body", {{"xmlns", "a:b"}}, hostile + QChar(1) + QChar(0xD800) + QChar(0xFFFF)}}};
    const auto read = XmlElement::parse(element.toString());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->attribute("to"), hostile);
    ASSERT_TRUE(read->child("body", "a:b"));
    // The three characters appended to the body, U+0001, a lone surrogate and U+FFFF, are gone,
    // since XML 1.0 allows none of them.
    EXPECT_EQ(read->child("body")->text, hostile);
    EXPECT_FALSE(read->child("body", "other"));
}

TEST(XmlElement, RefusesWhatIsNotOneElement)
{
    for (const char *xml : {"", "<a>", "<a/><b/>", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"})
        EXPECT_FALSE(XmlElement::parse(xml)) << xml;
}
