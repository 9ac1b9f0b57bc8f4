// Amounts, payees, summary, title and key of payment screens, and the text normaliser.
#include <gtest/gtest.h>

#include "PaymentFixtures.h"
#include "payments/PaymentDetails.h"

namespace velotrine {
namespace {

using PaymentGuard::details;

TEST(PaymentDetailsTest, SummaryTitleAndKeyOfScreens) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> amounts;
        std::vector<std::string> payees;
        std::string summary;
        std::string title;
        std::string key;
    } cases[] = {
        {"nothing", {}, {}, {}, "no amount shown", "Approve a payment?", "a=;p="},
        {"the transfer", PaymentGuard::texts(PaymentFixtures::transfer()), {"€25.00", "€0.00"}, {"Dana Reed"},
         "€25.00 to Dana Reed (also on screen: €0.00)", "Approve €25.00 to Dana Reed?", "a=€0.00|€25.00;p=danareed"},
        {"two amounts and a payee", {"Recipient: Sam Lee", "€40.00", "Fee €1.50", "Total €41.50"},
         {"€40.00", "€1.50", "€41.50"}, {"Sam Lee"}, "€40.00, €1.50, €41.50 (to Sam Lee?)",
         "Approve a payment? Screen shows €40.00 and €1.50 and €41.50", "a=€1.50|€40.00|€41.50;p=samlee"},
        {"only a zero amount", {"Total €0.00", "Confirm"}, {"€0.00"}, {}, "€0.00 (also on screen: €0.00)",
         "Approve a payment of €0.00?", "a=€0.00;p="},
        {"only a payee, after its field label", {"Send to", "Ana Ruiz"}, {}, {"Ana Ruiz"}, "to Ana Ruiz", "Approve a payment?", "a=;p=anaruiz"},
        {"a label before a long line", {"Payee", std::string(61, 'x'), "€5"}, {"€5"}, {}, "€5", "Approve a payment of €5?", "a=€5;p="},
        {"a label before an amount", {"Payee", "€5"}, {"€5"}, {}, "€5", "Approve a payment of €5?", "a=€5;p="},
        {"the same amount spaced twice", {"€ 12.50", "€12.50"}, {"€ 12.50"}, {}, "€ 12.50", "Approve a payment of € 12.50?", "a=€12.50;p="},
        {"a misread euro and trailing stops", {"Pay Jo Park.", "Total â‚¬9.99."}, {"€9.99"}, {"Jo Park"},
         "€9.99 to Jo Park", "Approve €9.99 to Jo Park?", "a=€9.99;p=jopark"},
        {"pay with Apple Pay names nobody", {"Pay with Apple Pay", "USD 20"}, {"USD 20"}, {}, "USD 20",
         "Approve a payment of USD 20?", "a=usd20;p="},
        {"to a name for a purpose", {"€30 to Kim Ode for dinner"}, {"€30"}, {"Kim Ode"}, "€30 to Kim Ode",
         "Approve €30 to Kim Ode?", "a=€30;p=kimode"},
        {"an IBAN and a card ending", {"IBAN DE89 3704 0044 0532 0130 00", "Card ending in 4242", "£7"}, {"£7"},
         {"DE89370400440532013000", "card ending 4242"}, "£7 to DE89370400440532013000",
         "Approve £7 to DE89370400440532013000?", "a=£7;p=cardending4242|de89370400440532013000"},
        {"a payee once in any case", {"Recipient: ANA", "Pay ana", "$3"}, {"$3"}, {"ANA"}, "$3 to ANA", "Approve $3 to ANA?",
         "a=$3;p=ana"},
    };
    for (const auto& c : cases) {
        auto found = details(c.texts);
        EXPECT_EQ(found.amounts, c.amounts) << c.name;
        EXPECT_EQ(found.payees, c.payees) << c.name;
        EXPECT_EQ(found.summary, c.summary) << c.name;
        EXPECT_EQ(found.title, c.title) << c.name;
        EXPECT_EQ(found.key, c.key) << c.name;
    }
}

TEST(PaymentDetailsTest, TheKeyTellsPaymentsApart) {
    auto key = [](std::vector<std::string> texts) { return details(texts).key; };
    auto base = key(PaymentGuard::texts(PaymentFixtures::transfer()));
    EXPECT_NE(base, key(PaymentGuard::texts(PaymentFixtures::transfer("€2,500.00")))) << "another amount";
    EXPECT_NE(key({"Recipient: Dana Reed", "€25.00"}), key({"Recipient: Dan Reed", "€25.00"})) << "another payee";
    EXPECT_NE(key({"Recipient: Dana Reed", "€25.00"}), key({"Recipient: Dana Reed", "€25.00", "€3.00"})) << "an added amount";
    EXPECT_EQ(key({"Recipient: Dana Reed", "€25.00", "Fee €0.00"}), key({"Fee €0.00", "€ 25.00", "Recipient:  dana  reed"}))
        << "order, spacing and case do not count";
}

TEST(PaymentDetailsTest, Normalising) {
    struct Case {
        std::string text, normalised;
    } cases[] = {
        {"  Total\u00A0\u202F €5 \t", "Total €5"},
        {"Amount:\n12 â‚¬", "Amount: 12 €"},
        {"â\u0082¹500", "₹500"},
        {"Â£3 and Â¥4", "£3 and ¥4"},
        {"Who?!.", "Who"},
        {"...", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PaymentGuard::norm(c.text), c.normalised) << c.text;
}

} // namespace
} // namespace velotrine
