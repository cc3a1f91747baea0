#include "Controllers/AppController/JsBridge.h"
#include "support/TestRoot.h"

TEST(JsBridge, TakesAddressesApart)
{
    // Surplus segments are dropped and missing ones refuse the call. Percent codes are decoded,
    // though not in every argument: the last one of gotoselectperson keeps %31. A '*' becomes '/'
    // only where a call takes it so, as in playsound but not in toast. Scheme case counts, and
    // broken UTF-8 is refused.
    const std::pair<const char *, const char *> cases[] = {
        {"js://CloseLoading/x/y", "closeLoading() called"},
        {"js://toast/1/%E4%BD%A0*%2F?b/ignored", "toast(1,你*/?b)"},
        {"js://showtoptitle/", "showTopTitle() called"},
        {"js://showtoptitle/ajs://b", "showTopTitle(ab) called"},
        {"js://uploadphotos/A1/7", "uploadPhotos(A1,7,) called"},
        {"js://gotoselectperson/1%2C2/0;1/%31", "goToSelectPerson(1,2,0;1,%31,) called"},
        {"js://showtopbutton/0/a*/http:**h", "showTopButton(0,a*,http://h) called"},
        {"js://showtopleftbutton/0/a/http:**h", "showtopleftbutton(0,a,http:**h)"},
        {"js://showfootbutton/1/a/f*/2", "showFootButton(1,a,f/,2) called"},
        {"js://playsound/a*b", "playSound(a/b) called"},
        {"js://relogin/x", "relogin(x)"},
        {"js://showphotos/0/u/t", "showphotos(0,u,t)"},
        {"js://shareimage/u", "shareimage(u)"},
        {"js://toast/1", ""},
        {"js://uploadphotos/A1", ""},
        {"js://toasts/1/a", ""},
        {"js://toast%20/1/a", ""},
        {"JS://toast/1/a", ""},
        {"js://toast/1/%E4", ""},
        {"js://", ""},
    };
    // A refused address gives no call, which compares here as an empty description.
    for (const auto &[address, description] : cases)
        EXPECT_EQ(JsBridge::parse(address).value_or(JsBridge::Call()).description, description) << address;
}
