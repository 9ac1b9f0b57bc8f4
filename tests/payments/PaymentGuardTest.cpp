// The screen rules: which screens are payment screens, which label lies under a point, and which actions would pay.
#include <gtest/gtest.h>

#include "PaymentFixtures.h"
#include "payments/PaymentDetails.h"
#include "payments/PaymentGuard.h"

namespace velotrine {
namespace {

using namespace PaymentFixtures;
using PaymentGuard::Kind;

TEST(PaymentGuardTest, LinesKeepConfidentNonEmptyTrimmedTexts) {
    std::vector<OCRLine> records{
        makeOCRLine("dropped at 0.3", 0.3, 1, 2, 3, 4),
        makeOCRLine("  kept at 0.31 \n", 0.31, 1, 2, 3, 4),
        Json{{"text", "no confidence, no box"}},
        makeOCRLine(" \t ", 0.9, 0, 0, 1, 1),
        Json{{"text", 7}, {"conf", 0.9}},
        Json{{"text", "box of other types"}, {"conf", "high"}, {"x", "1"}, {"y", nullptr}, {"w", true}, {"h", 8}},
    };
    auto lines = PaymentGuard::lines(records);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "kept at 0.31");
    EXPECT_EQ(lines[0].w, 3);
    EXPECT_EQ(lines[1].text, "no confidence, no box");
    EXPECT_EQ(lines[1].x + lines[1].y + lines[1].w + lines[1].h, 0);
    EXPECT_EQ(lines[2].text, "box of other types");
    EXPECT_EQ(lines[2].x, 0);
    EXPECT_EQ(lines[2].h, 8);
}

TEST(PaymentGuardTest, PaymentScreens) {
    struct Case {
        std::vector<std::string> texts;
        bool payment;
    } cases[] = {
        {{"Total", "€12.50"}, false}, // an amount and a money word, but no button
        {{"Total", "€12.50", "Confirm"}, true},
        {PaymentGuard::texts(transfer()), true},
        {PaymentGuard::texts(shoppingList()), false},
        {{"Double-click the side button to pay"}, true},
        {{"Apple Pay", "Confirm with Face ID"}, true},
        // The sheet of a phone with AssistiveTouch on, as the program's phones are set up.
        {{"Confirm with AssistiveTouch"}, true},
        {{"Confirm with Assistive Touch"}, true},
        {{"Slide to pay"}, true},
        {{"Enter your passcode", "Apple Pay"}, true},
        {{"Enter your passcode"}, false},
        {{"€3.70", "Confirm"}, false}, // no word puts the amount into a payment
        {{"Total €5.00", "Confirm this order right now please"}, false}, // the button text is too long
        {{"Total â‚¬12.50", "Confirm"}, true}, // a euro sign misread as Windows-1252
        {{"Order total 12,00 kr", "Place order"}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentGuard::paymentScreen(c.texts), c.payment) << ::testing::PrintToString(c.texts);
    }
}

// A screen with an amount and a money word but no button, which one button label makes a payment screen.
std::vector<std::string> totalWith(const std::string& button) {
    return {"Total", "€12.50", button};
}

// A label alone on a screen, and a tap on it.
std::optional<std::string> tapOnLone(const std::string& label) {
    auto lone = screen({{label, 1200}});
    return PaymentGuard::assess(lone, frame, tapOn(lone[0]));
}

std::string paymentButton(const std::string& label) {
    return "a payment button (\"" + label + "\")";
}

// Every wording of an unmistakable payment button asks wherever it stands, one row for each way of
// putting it, so that none can go missing unnoticed.
TEST(PaymentGuardTest, PaymentButtonsAskOnAnyScreen) {
    const char* labels[] = {
        "Pay", "Pay now", "Pay with Apple Pay", "Pay · Visa ••4242",
        "Buy", "Buy now", "1-Tap Buy",
        "Purchase", "Purchase now", "Purchase for family", "Purchase (1 item)",
        "Place order", "Place your order",
        "Complete purchase", "Complete order", "Complete payment",
        "Confirm and pay", "Confirm payment", "Confirm purchase", "Confirm order", "Confirm transfer",
        "Confirm subscription",
        "Subscribe", "Subscribe now", "Subscribe for a year", "Subscribe (yearly)",
        "Send money", "Send payment", "Checkout", "Check out", "Top up", "Topup", "Donate",
        // A commit verb followed by an amount.
        "Pay for $12.99", "Buy $4.99", "Buy now $4.99", "Buy for $4.99", "Buy 4,99 €", "1-Tap Buy $4.99",
        "Purchase now $4.99", "Order $23.45", "Place order · $23.45", "Place your order $23.45", "Checkout $23.45",
        "Check out – $23.45", "Subscribe now $9.99", "Start trial $0.99", "Start free trial $0.99",
        "Upgrade for $4.99", "Upgrade for $4.99/month", "Rent $3.99", "Rent $3.99 a day", "Donate $25",
        "Donate 25 kr", "Tip $2", "Top up £20", "Reload $25", "Send $20", "Transfer €500", "Confirm $12.99",
        "Complete $12.99", "Continue – $4.99", "Approve $50", "Authorise €50", "Authorize USD 50",
    };
    for (const char* label : labels) EXPECT_EQ(tapOnLone(label), paymentButton(label)) << label;
}

// Labels near those wordings that are no payment button: they ask on no screen of their own, and
// do not make an amount with a money word a payment screen.
TEST(PaymentGuardTest, LabelsNearPaymentWordingsAreNoButtons) {
    const char* labels[] = {
        "Rent", "Upgrade", "Continue", "Pay rent", "Buy it now for $4.99", "Upgrade to Pro for $4.99",
        "Rental $3.99", "Upgraded for $4.99", "Donated $25", "Save $5.00", "From $3.99", "Rent from $3.99",
        "Top up history", "Order #12345",
    };
    for (const char* label : labels) {
        EXPECT_EQ(tapOnLone(label), std::nullopt) << label;
        EXPECT_FALSE(PaymentGuard::paymentScreen(totalWith(label))) << label;
    }
}

// Every wording of a commit button turns an amount with a money word into a payment screen.
TEST(PaymentGuardTest, CommitButtonsMakeAPaymentScreen) {
    const char* labels[] = {
        "Confirm", "Confirm booking", "Send", "Send now", "Send it", "Send → Dana", "Transfer", "Transfer now",
        "Authorise", "Authorize", "Approve", "Complete", "Slide to accept", "Swipe to accept",
    };
    ASSERT_FALSE(PaymentGuard::paymentScreen({"Total", "€12.50"}));
    for (const char* label : labels) EXPECT_TRUE(PaymentGuard::paymentScreen(totalWith(label))) << label;
}

// A button counts for a payment screen up to 4 words and 32 characters, and is looked at as a
// button on a tap up to 4 words and 40 characters; the bullets show that characters are counted,
// not bytes.
TEST(PaymentGuardTest, ButtonsHaveLimitsOfWordsAndCharacters) {
    struct Case {
        const char* label;
        bool paymentScreen; // with an amount and a money word
        bool button;        // tapped alone on a screen
    } cases[] = {
        {"Pay with Apple Pay", true, true},
        {"Pay with my Apple Pay", false, false},
        {"Pay with Mastercard ••••••••4242", true, true},          // 32 characters
        {"Pay with Mastercard •••••••••4242", false, true},        // 33
        {"Pay with Mastercard ••••••••••••••••4242", false, true},  // 40
        {"Pay with Mastercard •••••••••••••••••4242", false, false}, // 41
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentGuard::paymentScreen(totalWith(c.label)), c.paymentScreen) << c.label;
        EXPECT_EQ(tapOnLone(c.label), c.button ? std::optional(paymentButton(c.label)) : std::nullopt) << c.label;
    }
}

// The Apple Pay sheet of a phone with AssistiveTouch on: a tap on its confirming line asks, and the
// request names the amount and the merchant.
TEST(PaymentGuardTest, TheAssistiveTouchSheetIsAPaymentSheet) {
    auto sheet = screen({{"Cancel", 1400}, {"Apple Pay", 1500}, {"Apple Card ···· 1234", 1700}, {"Pay Jolly Yoga", 1900},
                         {"$12.99", 1960}, {"Confirm with AssistiveTouch", 2300}});
    EXPECT_EQ(PaymentGuard::assess(sheet, frame, tapOn(sheet.back())),
              "\"Confirm with AssistiveTouch\" on a payment screen showing $12.99");
    EXPECT_EQ(PaymentGuard::assess(sheet, frame, tapAt(0.9, 0.5)), "an unlabelled spot on a payment screen showing $12.99");
    EXPECT_EQ(PaymentGuard::details(PaymentGuard::texts(sheet)).title, "Approve $12.99 to Jolly Yoga?");
}

TEST(PaymentGuardTest, LabelIsTheSmallestLineWithinThePadding) {
    std::vector<PaymentGuard::Line> lines{
        {"big", 100, 100, 400, 200},
        {"small", 150, 150, 100, 50},
        {"same size, later", 150, 150, 100, 50},
        {"apart", 800, 1000, 100, 50},
    };
    // pad = max(0.02 x 1170, 6) = 23.4 pixels
    struct Case {
        std::optional<double> x, y;
        PaymentGuard::Size frame;
        std::string label;
    } cases[] = {
        {160 / 1170.0, 160 / 2532.0, frame, "small"},
        {120 / 1170.0, 120 / 2532.0, frame, "big"},
        {(800 - 23.0) / 1170, 1000 / 2532.0, frame, "apart"},
        {(800 - 24.0) / 1170, 1000 / 2532.0, frame, ""},
        {900 / 1170.0, (1050 + 23.0) / 2532, frame, "apart"},
        {0.01, 0.99, frame, ""},
        {std::nullopt, 0.1, frame, ""},
        {160 / 1170.0, 160 / 2532.0, {0, 0}, ""},
        {160 / 1170.0, 160 / 2532.0, {1170, 0}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentGuard::label(c.x, c.y, lines, c.frame), c.label) << c.x.value_or(-1) << "," << c.y.value_or(-1);
    }
}

TEST(PaymentGuardTest, ActionsThatWouldPay) {
    auto withLine = [](std::vector<PaymentGuard::Line> lines, const std::string& text, double y) {
        lines.push_back(line(text, y));
        return lines;
    };
    auto swipe = [](double x, double y, double x2, double y2) {
        PaymentGuard::Action made = action(Kind::swipe);
        made.x = x, made.y = y, made.x2 = x2, made.y2 = y2;
        return made;
    };
    auto t = transfer();
    auto reminder = screen({{"Pay rent", 600}});
    auto payButton = screen({{"Pay €12.50", 2200}});
    auto priceTag = screen({{"€12.50", 1200}});
    auto slider = screen({{"Order", 300}, {"€5.00", 500}, {"Slide to pay", 2300}});
    auto passcodeScreen = screen({{"Apple Pay", 300}, {"Enter passcode", 500}});
    auto arrow = withLine(t, "→", 1500);
    auto sentence = withLine(t, "Remember to pay the rent today", 1500);
    auto webAddress = withLine(t, "shop.example/pay", 1500);
    auto schemed = withLine(t, "pay://wallet", 1500);
    struct Case {
        const char* name;
        std::vector<PaymentGuard::Line> lines;
        PaymentGuard::Action action;
        std::optional<std::string> why;
    } cases[] = {
        {"Confirm on a transfer", t, tapOn(t.back()), "\"Confirm\" on a payment screen showing €25.00"},
        {"typing a reference", t, typing("rent"), std::nullopt},
        {"Return on a transfer", t, action(Kind::enter), "Enter on a payment screen showing €25.00"},
        {"typing with a line feed", t, typing("rent\n"), "Enter on a payment screen showing €25.00"},
        {"ticking a shopping item", shoppingList(), tapAt(0.1, 0.25), std::nullopt},
        {"Return on a shopping list", shoppingList(), action(Kind::enter), std::nullopt},
        {"Pay button anywhere", payButton, tapAt(0.1, 2225 / 2532.0), "a payment button (\"Pay €12.50\")"},
        {"a reminder isn't a button", reminder, tapAt(0.1, 625 / 2532.0), std::nullopt},
        {"a bare price", priceTag, tapOn(priceTag[0]), "a price button (\"€12.50\")"},
        {"a sentence with pay", sentence, tapOn(sentence.back()), std::nullopt},
        {"a short label", arrow, tapOn(arrow.back()), "\"→\" on a payment screen showing €25.00"},
        {"an empty spot on a payment screen", t, tapAt(0.9, 0.05), "an unlabelled spot on a payment screen showing €25.00"},
        {"an empty spot elsewhere", shoppingList(), tapAt(0.9, 0.05), std::nullopt},
        {"an unknown point on a payment screen", t, action(Kind::tap), "an unlabelled spot on a payment screen showing €25.00"},
        {"an unknown point with a pay button anywhere", screen({{"Headphones", 300}, {"Buy now", 2200}}), action(Kind::tap),
         "an unknown spot on a screen with a payment button (\"Buy now\")"},
        {"an unknown point with a price button anywhere", priceTag, action(Kind::tap),
         "an unknown spot on a screen with a price button (\"€12.50\")"},
        {"an unknown point on an ordinary screen", shoppingList(), action(Kind::tap), std::nullopt},
        {"a web address", webAddress, tapOn(webAddress.back()), std::nullopt},
        {"a link with a scheme", schemed, tapOn(schemed.back()), std::nullopt},
        {"a short swipe is a tap", payButton, swipe(0.1, 2225 / 2532.0, 0.12, 2230 / 2532.0), "a payment button (\"Pay €12.50\")"},
        {"a long swipe past a slider", slider, swipe(0.1, 0.9, 0.9, 0.9), "a \"Slide to pay\" control for €5.00"},
        {"a long swipe on a transfer", t, swipe(0.1, 0.9, 0.9, 0.9), std::nullopt},
        {"a long swipe within a pay button", payButton, swipe(90 / 1170.0, 2210 / 2532.0, 310 / 1170.0, 2240 / 2532.0),
         "a payment button (\"Pay €12.50\")"},
        {"a swipe from Confirm onto another line", t, swipe(tapOn(t.back()).x.value(), tapOn(t.back()).y.value(), 0.1, 800 / 2532.0),
         std::nullopt},
        {"passcode digits", passcodeScreen, typing("1234"), "typing a passcode on a payment screen"},
        {"passcode letters", passcodeScreen, typing("abcd"), std::nullopt},
        {"Arabic-Indic digits count as numeric", passcodeScreen, typing("١٢٣٤"), "typing a passcode on a payment screen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentGuard::assess(c.lines, frame, c.action), c.why) << c.name;
    }
}

TEST(PaymentGuardTest, KindsReadBackExactly) {
    EXPECT_EQ(PaymentGuard::kindNamed("swipe"), Kind::swipe);
    EXPECT_EQ(PaymentGuard::kindNamed("Tap"), std::nullopt);
    EXPECT_EQ(PaymentGuard::name(Kind::enter), "enter");
}

} // namespace
} // namespace velotrine
