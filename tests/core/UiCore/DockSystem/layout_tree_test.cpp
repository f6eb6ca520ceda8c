/*
 * Checks that stored dock layouts survive the way from XML text to a tree of layout elements and
 * back to text. parseLayout builds the tree, writeLayout prints it, and the tests look at the
 * printed text or at the fields in between. What parsing yields depends on a reader set through a
 * static call on ILayoutElement, so it is state shared between tests and must be registered before
 * parsing. One test hands the written text to the xmllint program, which has to be installed where
 * the tests run.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryFile>

#include <memory>

#include "core/UiCore/DockSystem/layout_tree.h"
#include "dock_test_support.h"

namespace norva::pylon::uicore {
namespace {

class LayoutTree : public ::testing::Test
{
protected:
    // Runs before each test, so a test that took the reader away cannot change what the next one
    // parses.
    void SetUp() override { registerLayoutReader(); }
};

struct RoundTrip
{
    const char* name;
    const char* stored;
    const char* written;  // null: the stored text itself
};

TEST_F(LayoutTree, RoundTripsKeepTheTreeAndMendOnlyWhatTheFormatSays)
{
    // Rules can combine in one row: in the last, "12px" reads 0 and is then written 1 because it
    // sits on a container, while the widget without a factor is written 0.
    const RoundTrip cases[] = {
        {"example", test::kExampleLayout, nullptr},
        {"upper-case H reads vertical",
         R"(<Container orientation="H" factor="1"><Widget factor="2"><Page id="a" param=""/></Widget></Container>)",
         R"(<Container orientation="v" factor="1"><Widget factor="2"><Page id="a" param=""/></Widget></Container>)"},
        {"container factors 0 and -40 are written 1, a widget keeps -40",
         R"(<Container orientation="h" factor="0"><Container orientation="v" factor="-40">)"
         R"(<Widget factor="-40"><Page id="a" param=""/></Widget></Container></Container>)",
         R"(<Container orientation="h" factor="1"><Container orientation="v" factor="1">)"
         R"(<Widget factor="-40"><Page id="a" param=""/></Widget></Container></Container>)"},
        {"page without param",
         R"(<Widget factor="5"><Page id="news"/></Widget>)",
         R"(<Widget factor="5"><Page id="news" param=""/></Widget>)"},
        {"comment between widgets",
         R"(<Container orientation="h" factor="1"><Widget factor="1"><Page id="a" param=""/></Widget>)"
         R"(<!-- kept out --><Widget factor="2"><Page id="b" param=""/></Widget></Container>)",
         R"(<Container orientation="h" factor="1"><Widget factor="1"><Page id="a" param=""/></Widget>)"
         R"(<Widget factor="2"><Page id="b" param=""/></Widget></Container>)"},
        {"nested page and a stray element",
         R"(<Widget factor="3"><Group><Page id="a" param="x=1"/></Group><Page id="b" param=""/></Widget>)",
         R"(<Widget factor="3"><Page id="a" param="x=1"/><Page id="b" param=""/></Widget>)"},
        {"missing and unreadable factors read 0",
         R"(<Container factor="12px"><Widget><Page id="a" param=""/></Widget></Container>)",
         R"(<Container orientation="v" factor="1"><Widget factor="0"><Page id="a" param=""/></Widget></Container>)"},
    };
    for (const RoundTrip& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ILayoutElement> tree(test::parseLayout(QString::fromUtf8(row.stored)));
        // A null tree ends the whole test here, so the rows after it are not tried.
        ASSERT_NE(tree, nullptr);
        const QString written = test::writeLayout(tree.get());
        // Looked for in the raw text, since canonical XML may leave comments out and the
        // comparison below could then miss one.
        EXPECT_FALSE(written.contains(QLatin1String("<!--")));
        // Canonical form evens out attribute order and quoting, so a row fails on content and not
        // on layout of the text.
        EXPECT_TRUE(test::sameAfterC14n(written, QString::fromUtf8(row.written != nullptr ? row.written : row.stored)));
        // Copy and original each have their own owner, so clone() must hand back a separate
        // object. Both go through the same writer, which is why plain string equality is enough.
        std::unique_ptr<ILayoutElement> copy(tree->clone());
        EXPECT_EQ(test::writeLayout(copy.get()), written);
    }
}

TEST_F(LayoutTree, ReadingGivesTheFieldsTheFormatNames)
{
    std::unique_ptr<ILayoutElement> tree(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    // The casts lend pointers into the tree; they hold as long as the unique_ptr above does.
    auto* root = dynamic_cast<CLayoutContainer*>(tree.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_nOrientation, 1);
    // Asserted, not expected, because the indexing below needs both children to be there.
    ASSERT_EQ(root->m_children.size(), 2);
    auto* left = dynamic_cast<CLayoutWidget*>(root->m_children[0]);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->m_nFactor, 700);
    ASSERT_EQ(left->m_pages.size(), 2);
    EXPECT_EQ(left->m_pages[1].m_strId, QStringLiteral("customerCode"));
    auto* right = dynamic_cast<CLayoutContainer*>(root->m_children[1]);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->m_nOrientation, 2);
    EXPECT_EQ(right->m_nFactor, 500);

    // A comment keeps its slot empty; the order of the widgets around it stays.
    std::unique_ptr<ILayoutElement> commented(test::parseLayout(QStringLiteral(
        R"(<Container orientation="h"><Widget factor="1"/><!-- c --><Widget factor="2"/></Container>)")));
    auto* container = dynamic_cast<CLayoutContainer*>(commented.get());
    ASSERT_NE(container, nullptr);
    // Two widgets and one comment make three slots, with null at index 1. Code that walks
    // m_children has to test each entry for null.
    ASSERT_EQ(container->m_children.size(), 3);
    EXPECT_EQ(container->m_children[1], nullptr);
    EXPECT_EQ(container->m_children[2]->m_nFactor, 2);
}

TEST_F(LayoutTree, OtherRootsGiveNoTree)
{
    // Element names count with their case: Container and Widget open a tree in the tests above,
    // the lower-case spellings do not. A Page is read inside a widget but is no root by itself.
    for (const char* xml : {R"(<Page id="a" param=""/>)", R"(<container orientation="h" factor="1"/>)",
                            R"(<widget factor="1"/>)", R"(<LayoutWindow/>)"}) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(test::parseLayout(QString::fromUtf8(xml)), nullptr);
    }
}

TEST_F(LayoutTree, WrittenTreeIsWellFormedForXmllint)
{
    std::unique_ptr<ILayoutElement> tree(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    ASSERT_NE(tree, nullptr);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(test::writeLayout(tree.get()).toUtf8());
    // Closing flushes the text to disk before the other process opens it. The file itself stays
    // until the QTemporaryFile goes out of scope.
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
    // False when xmllint could not be started or runs longer than 30 seconds; the exit code below
    // means something only after a normal finish.
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST_F(LayoutTree, WithoutTheReaderTheTreeStaysXml)
{
    // Without a reader the same text yields a CXmlLayoutElement instead of a container.
    ILayoutElement::setReader(nullptr);
    std::unique_ptr<ILayoutElement> tree(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    // An expectation does not leave the test on failure, so the reader is put back below in either
    // case.
    EXPECT_NE(dynamic_cast<CXmlLayoutElement*>(tree.get()), nullptr);
    registerLayoutReader();
    std::unique_ptr<ILayoutElement> read(test::parseLayout(QString::fromUtf8(test::kExampleLayout)));
    EXPECT_NE(dynamic_cast<CLayoutContainer*>(read.get()), nullptr);
}

}  // namespace
}  // namespace norva::pylon::uicore
