// The assistant reads only the document of the view being typed in, and
// learns it from that document's own lexer: two views showing two documents
// with a lexer each, a restyle of the one without the focus, closing it,
// typing in each, and views whose lexer is another language's. A document
// read by anyone who has no business with it shows in its InterfaceReads.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "lexer/DocumentQuery.h"
#include "lexer/LexerColdFusion.h"
#include "platform/LexerBase.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/SharedContext.h"

namespace {

// Another language's lexer: it styles nothing and answers the private call in
// its own way. The test owns it, so Release does nothing.
class OtherLanguageLexer : public LexerBase {
public:
    enum class Reply {
        Zero,
        One,
        Garbage,
        TheRecord,          // the caller's own pointer back
        OurMarkOnly,        // the answer mark, the record untouched
        RecordFilledOnly,   // the record filled as ours would, the answer 0
        ADocumentsAddress,  // a real document's address as the answer
    };

    Reply reply = Reply::Zero;
    IDocument *document = nullptr;

    void SCI_METHOD Release() override {}
    void SCI_METHOD Lex(Sci_PositionU, Sci_Position, int, IDocument *) override {}
    void SCI_METHOD Fold(Sci_PositionU, Sci_Position, int, IDocument *) override {}
    void *SCI_METHOD PrivateCall(int, void *pointer) override {
        switch (reply) {
        case Reply::One: return reinterpret_cast<void *>(std::uintptr_t(1));
        case Reply::Garbage: return reinterpret_cast<void *>(std::uintptr_t(0x7EADBEEF));
        case Reply::TheRecord: return pointer;
        case Reply::OurMarkOnly: return reinterpret_cast<void *>(std::uintptr_t(documentQueryAnswered));
        case Reply::RecordFilledOnly: {
            DocumentQuery *query = static_cast<DocumentQuery *>(pointer);
            query->answered = documentQueryAnswered;
            query->document = document;
            return nullptr;
        }
        case Reply::ADocumentsAddress: return document;
        default: return nullptr;
        }
    }
};

// The main view shows host.document with host.lexer; the second view shows
// `second` with a ColdFusion lexer of its own.
class DocumentPerView : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        if (HasFatalFailure())
            return;
        secondLexer = LexerColdFusion::LexerFactory();
        ASSERT_NE(secondLexer, nullptr);
        host.secondDocument = &second;
        host.secondLexer = secondLexer;
        // The character notifications alone; the caret moves are asked about elsewhere.
        host.updatesUI = false;
    }
    void TearDown() override {
        host.secondDocument = nullptr;
        host.secondLexer = nullptr;
        if (secondLexer)
            secondLexer->Release();
        host.lexer = lexer;
        AssistTest::TearDown();
    }

    // The editor restyles the second view's document, whichever view has the focus.
    void StyleSecond(const std::string &text) {
        second.SetText(text);
        LexWhole(*secondLexer, second);
    }
    // The editor closes the second view's document; its lexer goes with it.
    void CloseSecond() {
        host.secondLexer = nullptr;
        secondLexer->Release();
        secondLexer = nullptr;
    }

    MemoryDocument second;
    ILexer *secondLexer = nullptr;
    OtherLanguageLexer plain;
};

TEST_F(DocumentPerView, ARestyleInTheOtherViewLeavesAPlainBufferQuiet) {
    host.lexer = &plain;
    Open("plain text|");
    StyleSecond("<cfquery name=\"q\">\nselect 1\n</cfquery>\n");
    const int secondReads = second.InterfaceReads();

    Type("<cfq");
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(second.InterfaceReads(), secondReads);
    EXPECT_EQ(host.document.InterfaceReads(), 0);
    EXPECT_EQ(ViewMessages(SCI_PRIVATELEXERCALL), 4);
}

TEST_F(DocumentPerView, TypingInEachViewReadsItsOwnDocument) {
    Open("<cfoutput>\n|");
    StyleSecond("<cfloop index=\"i\" from=\"1\" to=\"2\">\n");
    const int secondReads = second.InterfaceReads();

    Type("</");
    ExpectLastList(0, "cfoutput>");
    EXPECT_EQ(second.InterfaceReads(), secondReads);

    // The focus moves to the other view; the list in the first one goes.
    host.currentView = 1;
    host.caret = second.Length();
    host.autoCompletionActive = false;
    host.ClearRecord();
    const int mainReads = host.document.InterfaceReads();
    Type("</");
    ExpectLastList(0, "cfloop>");
    EXPECT_EQ(host.document.InterfaceReads(), mainReads);
}

TEST_F(DocumentPerView, ClosingTheOtherViewsDocumentLeavesItUnread) {
    Open("<cfoutput>\n|");
    StyleSecond("<cfquery name=\"q\">\n");
    CloseSecond();
    const int secondReads = second.InterfaceReads();

    Type("</");
    ExpectLastList(0, "cfoutput>");
    EXPECT_EQ(second.InterfaceReads(), secondReads);
}

// As in the editor, the closed document is freed with its lexer: a read of
// it would be a read of freed memory (reported under AddressSanitizer, and
// through a freed table of virtual functions a crash without it).
TEST_F(DocumentPerView, AFreedDocumentIsNeverReachedAgain) {
    Open("<cfoutput>\n|");
    auto closing = std::make_unique<MemoryDocument>("<cfquery name=\"q\">\n");
    host.secondDocument = closing.get();
    LexWhole(*secondLexer, *closing);
    CloseSecond();
    host.secondDocument = nullptr;
    closing.reset();

    Type("</");
    ExpectLastList(0, "cfoutput>");
}

struct ReplyCase {
    const char *name;
    bool ours;  // the view keeps our lexer: the control case
    OtherLanguageLexer::Reply reply;
};

// The buffer was ColdFusion and styled so; then its language changed and the
// editor gave the document another language's lexer, styles still in place
// until the next restyle. Whatever that lexer answers, nothing is offered
// and neither document is read; only our own lexer opens the way.
TEST_F(DocumentPerView, AnotherLanguagesLexerNamesNoDocument) {
    using Reply = OtherLanguageLexer::Reply;
    const ReplyCase cases[] = {
        {"our lexer", true, Reply::Zero},
        {"zero", false, Reply::Zero},
        {"one", false, Reply::One},
        {"garbage", false, Reply::Garbage},
        {"the record's address", false, Reply::TheRecord},
        {"our mark without the record", false, Reply::OurMarkOnly},
        {"the record without our mark", false, Reply::RecordFilledOnly},
        {"a document's address", false, Reply::ADocumentsAddress},
    };
    for (const ReplyCase &c : cases) {
        host.lexer = lexer;
        Open("<cfquery|>");
        StyleSecond("<cfquery name=\"q\">\n");
        plain.reply = c.reply;
        plain.document = second.Interface();
        if (!c.ours)
            host.lexer = &plain;
        const int mainReads = host.document.InterfaceReads();
        const int secondReads = second.InterfaceReads();

        Type(" ");
        if (c.ours) {
            ASSERT_EQ(Lists().size(), 1u) << c.name;
            EXPECT_EQ(Lists()[0].rfind("blockfactor= ", 0), 0u) << c.name;
        } else {
            EXPECT_TRUE(Lists().empty()) << c.name;
            EXPECT_EQ(ViewMessages(), 1) << c.name << ": only the question for the document";
            EXPECT_EQ(host.document.InterfaceReads(), mainReads) << c.name;
            // Nor does a "<", which our lexer's page takes before any styling.
            Type("<");
            EXPECT_FALSE(MarkArmed()) << c.name;
            EXPECT_EQ(ViewMessages(), 2) << c.name;
        }
        EXPECT_EQ(second.InterfaceReads(), secondReads) << c.name;
    }
}

// The lexer's own side of the question: only our operation with our record
// is answered, with the document of the latest run, or none before one.
class LexerDocumentQuery : public SharedLexerTest {};

TEST_F(LexerDocumentQuery, OnlyOurQuestionIsAnsweredWithTheLatestStyledDocument) {
    DocumentQuery query{documentQueryAsked, 0, nullptr};
    void *answer = lexer->PrivateCall(documentQueryOperation, &query);
    EXPECT_TRUE(IsAnsweredQuery(reinterpret_cast<std::intptr_t>(answer), query));
    EXPECT_EQ(query.document, nullptr) << "nothing styled yet";

    MemoryDocument first("<p>x</p>\n");
    MemoryDocument newer("<cfset a = 1>\n");
    newer.SetVersion(dvRelease4);
    LexWhole(*lexer, first);
    EXPECT_EQ(DocumentAnsweredBy(*lexer), &first);
    LexWhole(*lexer, newer);
    EXPECT_EQ(DocumentAnsweredBy(*lexer), newer.Interface());

    struct Case {
        const char *name;
        int operation;
        std::uint32_t asked;
    };
    const Case others[] = {
        {"another operation", 0, documentQueryAsked},
        {"a near operation", documentQueryOperation + 1, documentQueryAsked},
        {"another record", documentQueryOperation, 0},
        {"the answer mark as the question", documentQueryOperation, documentQueryAnswered},
    };
    for (const Case &c : others) {
        DocumentQuery other{c.asked, 0, nullptr};
        EXPECT_EQ(lexer->PrivateCall(c.operation, &other), nullptr) << c.name;
        EXPECT_EQ(other.asked, c.asked) << c.name;
        EXPECT_EQ(other.answered, 0u) << c.name;
        EXPECT_EQ(other.document, nullptr) << c.name;
    }
    EXPECT_EQ(lexer->PrivateCall(documentQueryOperation, nullptr), nullptr);

    // Each lexer object knows its own document only.
    ILexer *fresh = LexerColdFusion::LexerFactory();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(DocumentAnsweredBy(*fresh), nullptr);
    fresh->Release();
    EXPECT_EQ(DocumentAnsweredBy(*lexer), newer.Interface());
}

}  // namespace
