#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/DesktopPortal.h"

using namespace pc;

namespace {

// A private session bus, and on it (once serve() is called) a stand-in portal answering
// SaveFile and PreparePrint with `code` and the results below, on its own thread.
class FakePortal {
  public:
    // Sent as the first value of the Response signal; the tests pair 0 with Answered and 1 with
    // Cancelled.
    std::uint32_t code = 0;
    // The one entry of the "uris" result of SaveFile; PreparePrint answers ignore it.
    std::string uri;
    std::string gotName, gotFolder;  // what SaveFile was handed

    FakePortal() {
        // With --fork the launched process returns once the daemon runs in the background, so the
        // pipe ends and pclose() does not hang. The address is read as the first line and the pid
        // as the second.
        FILE* p = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char line[512] = {};
        if (p && std::fgets(line, sizeof line, p)) address_ = line;
        if (p && std::fgets(line, sizeof line, p)) pid_ = std::atoi(line);
        if (p) ::pclose(p);
        while (!address_.empty() && address_.back() == '\n') address_.pop_back();
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~FakePortal() {
        // The order matters: the worker must see the flag and be joined before the daemon it talks
        // to is killed. The join waits for about one 20 ms read timeout at most when the bus is
        // idle.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        // A pid of 0 means none was read, and kill(0, ...) would signal the test's own process
        // group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // False when the daemon could not be started or printed too little; tests assert this before
    // going on.
    bool running() const { return !address_.empty() && pid_ > 0; }

    // Needs a running bus. A failed ASSERT leaves this method before the thread exists, which the
    // destructor copes with through joinable().
    void serve() {
        DBusError err;
        dbus_error_init(&err);
        c_ = dbus_connection_open_private(address_.c_str(), &err);
        ASSERT_NE(c_, nullptr);
        // The bus accepts no other request from a connection until it has registered, so this
        // comes before asking for the name.
        ASSERT_TRUE(dbus_bus_register(c_, &err));
        dbus_bus_request_name(c_, "org.freedesktop.portal.Desktop", 0, &err);
        dbus_error_free(&err);
        // The 20 ms timeout bounds how late stop_ is noticed; the inner loop drains the queue, as
        // one read can bring in several messages.
        thread_ = std::thread([this] {
            while (!stop_ && dbus_connection_read_write(c_, 20))
                while (DBusMessage* m = dbus_connection_pop_message(c_)) {
                    answer(m);
                    dbus_message_unref(m);
                }
            dbus_connection_close(c_);
            dbus_connection_unref(c_);
        });
    }

  private:
    // Handles one message on the worker thread. Anything but the two portal calls, such as the
    // bus's own signals, is dropped without a reply.
    void answer(DBusMessage* m) {
        const bool save =
            dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "SaveFile");
        const bool prepare =
            dbus_message_is_method_call(m, "org.freedesktop.portal.Print", "PreparePrint");
        if (!save && !prepare) return;
        // Arguments: two strings, then (for PreparePrint, two a{sv} first) the options.
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        dbus_message_iter_next(&it);
        dbus_message_iter_next(&it);
        if (prepare) dbus_message_iter_next(&it), dbus_message_iter_next(&it);
        std::string token;
        DBusMessageIter arr;
        dbus_message_iter_recurse(&it, &arr);
        // Each option is a string key with a variant value, so the value is reached by entering
        // the entry, stepping past the key and entering the variant.
        while (dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter dict, var;
            dbus_message_iter_recurse(&arr, &dict);
            const char* key = nullptr;
            dbus_message_iter_get_basic(&dict, &key);
            dbus_message_iter_next(&dict);
            dbus_message_iter_recurse(&dict, &var);
            const std::string k = key;
            if (k == "handle_token" || k == "current_name") {
                const char* v = nullptr;
                dbus_message_iter_get_basic(&var, &v);
                (k == "handle_token" ? token : gotName) = v;
            } else if (k == "current_folder") {
                DBusMessageIter bytes;
                dbus_message_iter_recurse(&var, &bytes);
                const char* data = nullptr;
                int n = 0;
                dbus_message_iter_get_fixed_array(&bytes, &data, &n);
                // The folder comes as a byte array whose last byte is a terminating NUL:
                // "/home/kid/Pictures" is 19 bytes, of which 18 are kept.
                gotFolder.assign(data, n > 0 ? static_cast<size_t>(n - 1) : 0);
            }
            dbus_message_iter_next(&arr);
        }
        // The caller can work out the request path beforehand from its unique name and token. The
        // leading colon is skipped and dots become underscores, so sender ":1.5" with token "abc"
        // ends in "1_5/abc".
        std::string sender = dbus_message_get_sender(m) + 1;
        for (char& ch : sender)
            if (ch == '.') ch = '_';
        std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        DBusMessage* reply = dbus_message_new_method_return(m);
        const char* p = path.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &p, DBUS_TYPE_INVALID);
        dbus_connection_send(c_, reply, nullptr);
        dbus_message_unref(reply);

        DBusMessage* signal =
            dbus_message_new_signal(p, "org.freedesktop.portal.Request", "Response");
        DBusMessageIter out, results, dict, var, inner;
        // The body is a uint32 and an a{sv}. Containers must be closed in the reverse order of
        // opening; the results array stays open past both branches so that PreparePrint can add a
        // second entry.
        dbus_message_iter_init_append(signal, &out);
        dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &code);
        dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &dict);
        if (save) {
            const char* key = "uris";
            const char* u = uri.c_str();
            dbus_message_iter_append_basic(&dict, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&dict, DBUS_TYPE_VARIANT, "as", &var);
            dbus_message_iter_open_container(&var, DBUS_TYPE_ARRAY, "s", &inner);
            dbus_message_iter_append_basic(&inner, DBUS_TYPE_STRING, &u);
        } else {
            const char* key = "page-setup";
            dbus_message_iter_append_basic(&dict, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&dict, DBUS_TYPE_VARIANT, "a{sv}", &var);
            dbus_message_iter_open_container(&var, DBUS_TYPE_ARRAY, "{sv}", &inner);
            // Millimetres for 8.5 by 11 inches, since 8.5 * 25.4 = 215.9 and 11 * 25.4 = 279.4.
            for (auto [name, mm] : {std::pair{"Width", 215.9}, std::pair{"Height", 279.4}}) {
                DBusMessageIter d, v;
                dbus_message_iter_open_container(&inner, DBUS_TYPE_DICT_ENTRY, nullptr, &d);
                dbus_message_iter_append_basic(&d, DBUS_TYPE_STRING, &name);
                dbus_message_iter_open_container(&d, DBUS_TYPE_VARIANT, "d", &v);
                dbus_message_iter_append_basic(&v, DBUS_TYPE_DOUBLE, &mm);
                dbus_message_iter_close_container(&d, &v);
                dbus_message_iter_close_container(&inner, &d);
            }
        }
        dbus_message_iter_close_container(&var, &inner);
        dbus_message_iter_close_container(&dict, &var);
        dbus_message_iter_close_container(&results, &dict);
        // The print token is a separate entry beside "page-setup", not part of it.
        if (prepare) {
            DBusMessageIter d, v;
            const char* key = "token";
            std::uint32_t t = 7;
            dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &d);
            dbus_message_iter_append_basic(&d, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&d, DBUS_TYPE_VARIANT, "u", &v);
            dbus_message_iter_append_basic(&v, DBUS_TYPE_UINT32, &t);
            dbus_message_iter_close_container(&d, &v);
            dbus_message_iter_close_container(&results, &d);
        }
        dbus_message_iter_close_container(&out, &results);
        dbus_connection_send(c_, signal, nullptr);
        dbus_connection_flush(c_);
        dbus_message_unref(signal);
    }

    std::string address_;
    int pid_ = 0;
    // Opened by serve() on the test thread, then used and closed by the worker alone.
    DBusConnection* c_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

using Outcome = DesktopPortal::Outcome;

// Covers two kinds of absence: no bus address at all, then a live bus on which serve() was not
// called, so nobody owns the portal's name.
TEST(DesktopPortal, WithoutABusOrAPortalItIsUnavailable) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(DesktopPortal::saveFile("t", "/tmp", "a.jpg").outcome, Outcome::Unavailable);
    FakePortal bus;  // a bus, no portal on it
    ASSERT_TRUE(bus.running());
    EXPECT_EQ(DesktopPortal::saveFile("t", "/tmp", "a.jpg").outcome, Outcome::Unavailable);
    EXPECT_EQ(DesktopPortal::preparePrint("t").outcome, Outcome::Unavailable);
}

TEST(DesktopPortal, TheFileChoosersAnswerIsALocalPathOrACancel) {
    FakePortal portal;
    ASSERT_TRUE(portal.running());
    // Both escapes must be decoded: %20 to a space and %2B to a plus sign.
    portal.uri = "file:///home/kid/My%20Pictures/lion%2B1.jpg";
    portal.serve();
    auto a = DesktopPortal::saveFile("Save the picture", "/home/kid/Pictures", "Tesmuir.jpg");
    EXPECT_EQ(a.outcome, Outcome::Answered);
    EXPECT_EQ(a.path, "/home/kid/My Pictures/lion+1.jpg");
    EXPECT_EQ(portal.gotName, "Tesmuir.jpg");
    EXPECT_EQ(portal.gotFolder, "/home/kid/Pictures");
    // The uri still names a valid local file, so the cancel rests on the code alone.
    portal.code = 1;
    EXPECT_EQ(DesktopPortal::saveFile("t", "", "a.jpg").outcome, Outcome::Cancelled);
    // An answer that is no local file is no answer.
    portal.code = 0;
    portal.uri = "https://example.org/a.jpg";
    EXPECT_EQ(DesktopPortal::saveFile("t", "", "a.jpg").outcome, Outcome::Cancelled);
}

TEST(DesktopPortal, ThePrintDialogGivesThePaperInPointsAndAToken) {
    FakePortal portal;
    ASSERT_TRUE(portal.running());
    portal.serve();
    auto setup = DesktopPortal::preparePrint("Print the picture");
    EXPECT_EQ(setup.outcome, Outcome::Answered);
    // Millimetres become points at 72 to the inch: 215.9 / 25.4 * 72 = 612 and 279.4 / 25.4 * 72 =
    // 792.
    EXPECT_NEAR(setup.pageWidth, 612, 0.01);
    EXPECT_NEAR(setup.pageHeight, 792, 0.01);
    EXPECT_EQ(setup.token, 7u);
    portal.code = 1;
    EXPECT_EQ(DesktopPortal::preparePrint("t").outcome, Outcome::Cancelled);
}

// An empty result marks a refusal. Refused are a URI with a host, another scheme, an encoded NUL
// (which would cut a C path short) and one with no path.
TEST(DesktopPortal, OnlyLocalFileUrisArePaths) {
    EXPECT_EQ(DesktopPortal::pathOfUri("file:///a/b%20c"), "/a/b c");
    for (const char* bad : {"file://host/a", "http://x/a", "file:///a%00b", "", "file://"})
        EXPECT_EQ(DesktopPortal::pathOfUri(bad), "") << bad;
}

}  // namespace
