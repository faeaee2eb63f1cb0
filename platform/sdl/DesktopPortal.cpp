/*
 * Talks to the desktop portal through libdbus. saveFile, preparePrint and print each open a bus
 * connection of their own, subscribe to the answer through a Request, build the call with newCall
 * and Options, and send it. The first two then wait for the Response signal and pick their results
 * out of its dictionary, while print returns as soon as the portal has accepted the call. An
 * outcome stays Unavailable until the call has been accepted; after that it becomes Answered or
 * Cancelled.
 */
#include "platform/sdl/DesktopPortal.h"

#include <dbus/dbus.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/common/WholeFile.h"

namespace pc {

namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kObject = "/org/freedesktop/portal/desktop";
constexpr int kCallTimeoutMs = 30000;  // the call itself; the dialog's answer comes later

// A private libdbus connection has to be closed explicitly before its last reference is dropped;
// dropping the reference alone is not enough.
struct ConnectionCloser {
    void operator()(DBusConnection* c) const {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

Connection connectSession() {
    // Without an address libdbus would try to start a bus: no session bus, no portal.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return nullptr;
    // The address is read on every call (libdbus's own session bus lookup keeps the first).
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* c = dbus_connection_open_private(address, &err);
    if (!c) {
        dbus_error_free(&err);
        return nullptr;
    }
    // Keeps a lost bus from ending the whole process. Request::wait sees the loss as a failed read
    // instead.
    dbus_connection_set_exit_on_disconnect(c, false);
    Connection connection(c);
    // Registration gives the connection its unique name, from which Request builds its path. If it
    // fails the result is null, which callers treat like having no bus.
    if (!dbus_bus_register(c, &err)) connection.reset();
    dbus_error_free(&err);
    return connection;
}

// Writes a{sv} entries: each adds one (key, variant) pair.
class Options {
  public:
    // The array stays open inside the parent until close() is called, which must happen before
    // anything else is appended to the parent or the message is sent. The parent iterator is held
    // by reference and must outlive this object.
    explicit Options(DBusMessageIter& parent) : parent_(parent) {
        dbus_message_iter_open_container(&parent_, DBUS_TYPE_ARRAY, "{sv}", &array_);
    }
    void string(const char* key, const std::string& value) {
        // libdbus takes the address of the value, which for a string means the address of a
        // pointer, so the pointer needs a variable of its own.
        const char* v = value.c_str();
        entry(key, "s", [&](DBusMessageIter& var) {
            dbus_message_iter_append_basic(&var, DBUS_TYPE_STRING, &v);
        });
    }
    void boolean(const char* key, bool value) {
        // libdbus reads a 32-bit dbus_bool_t through the pointer, so the address of a plain bool
        // would not do.
        dbus_bool_t v = value;
        entry(key, "b", [&](DBusMessageIter& var) {
            dbus_message_iter_append_basic(&var, DBUS_TYPE_BOOLEAN, &v);
        });
    }
    void uint32(const char* key, std::uint32_t value) {
        entry(key, "u", [&](DBusMessageIter& var) {
            dbus_message_iter_append_basic(&var, DBUS_TYPE_UINT32, &value);
        });
    }
    // A file name as the portal takes it: bytes with a closing NUL.
    void bytes(const char* key, const std::string& value) {
        entry(key, "ay", [&](DBusMessageIter& var) {
            DBusMessageIter arr;
            dbus_message_iter_open_container(&var, DBUS_TYPE_ARRAY, "y", &arr);
            const char* data = value.c_str();
            // The extra byte is the NUL that c_str() guarantees: "/tmp" goes out as 5 bytes. As
            // with strings, the call wants the address of the data pointer.
            dbus_message_iter_append_fixed_array(&arr, DBUS_TYPE_BYTE, &data,
                                                 static_cast<int>(value.size() + 1));
            dbus_message_iter_close_container(&var, &arr);
        });
    }
    // What every request carries: the token naming its answer, and a modal dialog.
    void request(const std::string& token) {
        string("handle_token", token);
        boolean("modal", true);
    }
    void close() { dbus_message_iter_close_container(&parent_, &array_); }

  private:
    // Builds the nesting from the outside in: dictionary entry, key, variant, then the value
    // written by the callback. The containers must be closed in reverse order. The signature has
    // to match the type that the callback appends.
    void entry(const char* key, const char* signature,
               const std::function<void(DBusMessageIter&)>& value) {
        DBusMessageIter dict, var;
        dbus_message_iter_open_container(&array_, DBUS_TYPE_DICT_ENTRY, nullptr, &dict);
        dbus_message_iter_append_basic(&dict, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&dict, DBUS_TYPE_VARIANT, signature, &var);
        value(var);
        dbus_message_iter_close_container(&dict, &var);
        dbus_message_iter_close_container(&array_, &dict);
    }
    DBusMessageIter& parent_;
    DBusMessageIter array_;
};

// Calls `visit(key, variant iterator)` for each entry of the a{sv} at `it`.
void eachEntry(DBusMessageIter& it,
               const std::function<void(const std::string&, DBusMessageIter&)>& visit) {
    // Anything other than an array is ignored, so a missing or oddly typed dictionary simply gives
    // no visits.
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY) return;
    DBusMessageIter arr;
    dbus_message_iter_recurse(&it, &arr);
    while (dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter dict, var;
        dbus_message_iter_recurse(&arr, &dict);
        const char* key = nullptr;
        // The types are checked before each read because the data comes from another process. An
        // entry of another shape is skipped and the walk goes on with the next one.
        if (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_STRING) {
            dbus_message_iter_get_basic(&dict, &key);
            dbus_message_iter_next(&dict);
            if (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_VARIANT) {
                dbus_message_iter_recurse(&dict, &var);
                visit(key, var);
            }
        }
        dbus_message_iter_next(&arr);
    }
}

// A request to the portal: the token names the Request object the answer comes on, which is
// subscribed to before the call so that no answer is missed.
class Request {
  public:
    // Works out the answer's path in advance from the bus name and the token. For the sender
    // ":1.42" and the token "petcare900_1" it ends in "/request/1_42/petcare900_1", because the
    // leading colon is dropped and dots become underscores.
    explicit Request(DBusConnection* c) : c_(c) {
        // The process id tells processes apart and the counter tells requests within one process
        // apart, so two requests do not share a path.
        static std::atomic<unsigned> counter{0};
        token_ = "petcare" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        std::string sender = dbus_bus_get_unique_name(c) ? dbus_bus_get_unique_name(c) : "";
        if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
        for (char& ch : sender)
            if (ch == '.') ch = '_';
        path_ = std::string(kObject) + "/request/" + sender + "/" + token_;
        match_ = matchFor(path_);
        // With no error argument libdbus does not wait for the bus to confirm. The rule still
        // takes effect in time, since it is sent ahead of the portal call on the same connection.
        dbus_bus_add_match(c_, match_.c_str(), nullptr);
    }
    // Uses the borrowed connection, so the Request must be destroyed before it. Callers get this
    // by declaring the connection first.
    ~Request() { dbus_bus_remove_match(c_, match_.c_str(), nullptr); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    const std::string& token() const { return token_; }

    // Sends the call; false (Unavailable) when the bus has no such portal or refuses it.
    bool call(DBusMessage* message) {
        DBusError err;
        dbus_error_init(&err);
        // Blocks for the method's reply, not for the person's answer. Other messages that arrive
        // meanwhile stay queued, so an early Response is still there for wait(). An error reply or
        // a timeout gives null. The caller keeps its own reference to the message.
        Message reply(dbus_connection_send_with_reply_and_block(c_, message, kCallTimeoutMs, &err));
        dbus_error_free(&err);
        if (!reply) return false;
        const char* handle = nullptr;
        if (dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_OBJECT_PATH, &handle,
                                  DBUS_TYPE_INVALID) &&
            handle && path_ != handle) {
            // An older portal names a path of its own: listen there instead.
            dbus_bus_remove_match(c_, match_.c_str(), nullptr);
            // The handle points into the reply, so it is copied before the reply is released.
            path_ = handle;
            match_ = matchFor(path_);
            dbus_bus_add_match(c_, match_.c_str(), nullptr);
        }
        return true;
    }

    // Waits for the Response; `results` sees its a{sv}. The response code (0 answered,
    // 1 cancelled, 2 other), or 2 when the bus went away or `stop` was set.
    std::uint32_t wait(const std::function<void(DBusMessageIter&)>& results,
                       const std::atomic<bool>* stop) {
        for (;;) {
            // Checked before each read, so a stop is noticed after about 200 ms at most when the
            // bus is quiet, and the open dialog is asked to close.
            if (stop && stop->load()) {
                close();
                return 2;
            }
            // Returns after 200 ms even if nothing came, and gives false once the connection is
            // lost.
            if (!dbus_connection_read_write(c_, 200)) return 2;
            // Empties the queue before reading again, as one read may bring in several messages.
            // Those that are not this request's Response are dropped.
            while (Message m{dbus_connection_pop_message(c_)}) {
                if (!dbus_message_is_signal(m.get(), "org.freedesktop.portal.Request",
                                            "Response") ||
                    !dbus_message_has_path(m.get(), path_.c_str()))
                    continue;
                DBusMessageIter it;
                // Stays 2 if the signal does not begin with a number, so a malformed answer is not
                // taken for a success.
                std::uint32_t code = 2;
                if (dbus_message_iter_init(m.get(), &it) &&
                    dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
                    dbus_message_iter_get_basic(&it, &code);
                    dbus_message_iter_next(&it);
                    // The iterator now stands on the dictionary after the code. It points into the
                    // message, so the callback must copy whatever it wants to keep.
                    if (code == 0 && results) results(it);
                }
                return code;
            }
        }
    }

  private:
    static std::string matchFor(const std::string& path) {
        return "type='signal',interface='org.freedesktop.portal.Request',member='Response',"
               "path='" +
               path + "'";
    }
    void close() {
        Message m{dbus_message_new_method_call(kService, path_.c_str(),
                                               "org.freedesktop.portal.Request", "Close")};
        if (m) dbus_connection_send(c_, m.get(), nullptr);
        // No reply is awaited, so the flush is what gets the Close out before the caller drops the
        // connection.
        dbus_connection_flush(c_);
    }
    DBusConnection* c_;
    std::string token_, path_, match_;
};

// A portal call with its first two arguments (no parent window, the dialog's title); `it`
// appends the rest.
Message newCall(const char* interface, const char* method, const std::string& title,
                DBusMessageIter& it) {
    Message call{dbus_message_new_method_call(kService, kObject, interface, method)};
    // On failure the iterator is left uninitialised, so callers must test the message before they
    // append to it.
    if (!call) return call;
    dbus_message_iter_init_append(call.get(), &it);
    const char* parent = "";
    const char* t = title.c_str();
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &t);
    return call;
}

}  // namespace

std::string DesktopPortal::pathOfUri(const std::string& uri) {
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) return "";
    std::string rest = uri.substr(scheme.size());
    if (rest.empty() || rest[0] != '/') return "";  // file://host/... is not local
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Both digits must be present and hexadecimal; otherwise the '%' is kept as it stands, so
        // a name ending in "100%" survives.
        if (rest[i] == '%' && i + 2 < rest.size() &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            out += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    // A decoded %00 would cut the path short wherever it is used as a C string, naming a different
    // file, so the whole URI is refused.
    if (out.find('\0') != std::string::npos) return "";
    return out;
}

DesktopPortal::SaveAnswer DesktopPortal::saveFile(const std::string& title,
                                                  const std::string& folder,
                                                  const std::string& name,
                                                  const std::atomic<bool>* stop) {
    SaveAnswer answer;
    Connection c = connectSession();
    if (!c) return answer;
    // Created before the call is built, because the options must carry its token and the
    // subscription must already be in place.
    Request request(c.get());
    DBusMessageIter it;
    Message call = newCall("org.freedesktop.portal.FileChooser", "SaveFile", title, it);
    if (!call) return answer;
    Options options(it);
    options.request(request.token());
    options.string("current_name", name);
    // With no folder the option is left out altogether, and the portal picks where to start.
    if (!folder.empty()) options.bytes("current_folder", folder);
    options.close();
    if (!request.call(call.get())) return answer;

    std::string uri;
    std::uint32_t code = request.wait(
        [&](DBusMessageIter& results) {
            eachEntry(results, [&](const std::string& key, DBusMessageIter& var) {
                if (key != "uris" || dbus_message_iter_get_arg_type(&var) != DBUS_TYPE_ARRAY)
                    return;
                DBusMessageIter uris;
                dbus_message_iter_recurse(&var, &uris);
                // An empty list has no string to read, so the URI stays empty and the outcome
                // becomes Cancelled.
                if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return;
                const char* first = nullptr;
                dbus_message_iter_get_basic(&uris, &first);
                // Only the first URI is used. It is copied because the message holding it is freed
                // when wait() returns.
                if (first) uri = first;
            });
        },
        stop);
    // An answer that is not a local file also ends up with an empty path, so it is reported as
    // Cancelled and not as a path the caller could not use.
    answer.path = code == 0 ? pathOfUri(uri) : "";
    answer.outcome = answer.path.empty() ? Outcome::Cancelled : Outcome::Answered;
    return answer;
}

DesktopPortal::PrintSetup DesktopPortal::preparePrint(const std::string& title) {
    PrintSetup setup;
    Connection c = connectSession();
    if (!c) return setup;
    Request request(c.get());
    DBusMessageIter it;
    Message call = newCall("org.freedesktop.portal.Print", "PreparePrint", title, it);
    if (!call) return setup;
    // Settings and page setup are positional arguments of the call, so they are sent even when
    // empty, and in this order, ahead of the options.
    Options settings(it);
    settings.close();
    Options pageSetup(it);
    pageSetup.close();
    Options options(it);
    options.request(request.token());
    options.close();
    if (!request.call(call.get())) return setup;

    bool haveToken = false;
    std::uint32_t code = request.wait(
        [&](DBusMessageIter& results) {
            eachEntry(results, [&](const std::string& key, DBusMessageIter& var) {
                if (key == "token" && dbus_message_iter_get_arg_type(&var) == DBUS_TYPE_UINT32) {
                    dbus_message_iter_get_basic(&var, &setup.token);
                    haveToken = true;
                } else if (key == "page-setup") {
                    // The page setup is itself a dictionary inside the variant, so it is walked
                    // the same way. Entries that are not doubles, such as names, are passed over.
                    eachEntry(var, [&](const std::string& k, DBusMessageIter& v) {
                        if (dbus_message_iter_get_arg_type(&v) != DBUS_TYPE_DOUBLE) return;
                        double mm = 0;
                        dbus_message_iter_get_basic(&v, &mm);
                        // Written as a negated range so that NaN is refused too. A refused size
                        // leaves the field at 0, meaning unsaid.
                        if (!(mm > 0 && mm < 5000)) return;
                        // Millimetres to points, at 72 points and 25.4 mm to the inch: a width of
                        // 210 becomes about 595.3 and a height of 297 about 841.9.
                        if (k == "Width") setup.pageWidth = mm * 72 / 25.4;
                        if (k == "Height") setup.pageHeight = mm * 72 / 25.4;
                    });
                }
            });
        },
        nullptr);
    // Without a token print() would have nothing to refer to, so a code of 0 alone does not count
    // as answered.
    setup.outcome = code == 0 && haveToken ? Outcome::Answered : Outcome::Cancelled;
    return setup;
}

// Hands the document over on a fresh connection; the token is what ties it to the earlier dialog.
// True means that the portal accepted the call, not that the pages have been printed, because the
// later Response is not awaited.
bool DesktopPortal::print(const std::string& title, std::uint32_t token,
                          const std::vector<std::uint8_t>& pdf) {
    Connection c = connectSession();
    if (!c) return false;
    // The portal reads the document from a file descriptor: an anonymous file holding it.
    int fd = ::memfd_create("petcare-print", MFD_CLOEXEC);
    if (fd < 0) return false;
    // Writing leaves the offset at the end, and a passed descriptor shares that offset, so without
    // the rewind the reader would start after the last byte.
    bool ok = writeAll(fd, pdf.data(), pdf.size()) && ::lseek(fd, 0, SEEK_SET) == 0;
    Request request(c.get());
    DBusMessageIter it;
    Message call = newCall("org.freedesktop.portal.Print", "Print", title, it);
    if (ok && call) {
        // libdbus appends a duplicate of the descriptor, so the one held here can be closed below
        // whether or not the call succeeds.
        dbus_message_iter_append_basic(&it, DBUS_TYPE_UNIX_FD, &fd);
        Options options(it);
        // Two different tokens go out: this one names the new request, while the one below is the
        // number that preparePrint received.
        options.request(request.token());
        options.uint32("token", token);
        options.close();
        ok = request.call(call.get());
    } else {
        ok = false;
    }
    ::close(fd);
    return ok;
}

}  // namespace pc
