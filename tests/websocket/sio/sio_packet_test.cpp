/*
 * Checks the Socket.IO text packet parser and encoder, the turning of a parsed event into
 * messages, and the URL helpers, as plain calls without a network or an event loop. An incoming
 * event takes two steps: ParsePacket fills a packet from the text, then EventMessage joins its
 * data with the attachments, which are handed over apart from the text. EncodeEvent goes the other
 * way: it returns the text and puts the binary parts into a list. Encoded texts start with the
 * Engine.IO message digit 4, while the parser's input starts at the Socket.IO type digit.
 */
#include "websocket/sio/sio_packet.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "websocket/sio/sio_url.h"

using namespace sio;
using namespace sio::wire;

namespace {

// In refused rows the fields after ok are fillers: the loop compares them only when both the
// parser and the row say ok.
struct ParseCase
{
    const char* name;
    std::string text;
    bool ok;
    packet_type type;
    std::string nsp;
    bool hasId;
    uint64_t id;
    size_t attachments;
};

}  // namespace

TEST(SioPacket, ParsesTheServersPacketsAndRefusesMalformedOnes)
{
    // The parts stand in a fixed order: type digit, attachment count and dash for binary types,
    // namespace up to its comma, id, JSON. So 52-/futures,7[...] is type 5 with 2 attachments,
    // namespace /futures and id 7. Its placeholders come as num 1, then 0, which is accepted; a
    // lone 0 for a count of 2, or 0 twice, is refused.
    const ParseCase cases[] = {
        {"connect default", R"(0{"sid":"a"})", true, packet_type::connect, "/", false, 0, 0},
        {"connect namespace", R"(0/futures,{"sid":"a"})", true, packet_type::connect, "/futures", false, 0, 0},
        {"disconnect", "1/stock,", true, packet_type::disconnect, "/stock", false, 0, 0},
        {"event with id", R"(2/mt5,13["auth","x"])", true, packet_type::event, "/mt5", true, 13, 0},
        {"event default", R"(2["auth",{"code":200}])", true, packet_type::event, "/", false, 0, 0},
        {"binary event", R"(52-/futures,7["e",{"_placeholder":true,"num":1},{"_placeholder":true,"num":0}])", true,
         packet_type::binary_event, "/futures", true, 7, 2},
        {"connect error", R"(4/mt5,{"message":"Invalid namespace"})", true, packet_type::connect_error, "/mt5",
         false, 0, 0},
        {"ack", "3/futures,5[]", true, packet_type::ack, "/futures", true, 5, 0},
        {"unknown type", "7[]", false, packet_type::connect, "", false, 0, 0},
        {"empty", "", false, packet_type::connect, "", false, 0, 0},
        {"bad JSON", R"(2["auth",)", false, packet_type::connect, "", false, 0, 0},
        {"event without name", "2[1,2]", false, packet_type::connect, "", false, 0, 0},
        {"event not an array", R"(2{"a":1})", false, packet_type::connect, "", false, 0, 0},
        {"binary without dash", R"(51["e",{"_placeholder":true,"num":0}])", false, packet_type::connect, "", false,
         0, 0},
        {"too few placeholders", R"(52-["e",{"_placeholder":true,"num":0}])", false, packet_type::connect, "", false,
         0, 0},
        {"repeated placeholder", R"(52-["e",{"_placeholder":true,"num":0},{"_placeholder":true,"num":0}])", false,
         packet_type::connect, "", false, 0, 0},
        {"placeholder out of range", R"(51-["e",{"_placeholder":true,"num":5}])", false, packet_type::connect, "",
         false, 0, 0},
        {"huge attachment count", R"(599999999999-["e"])", false, packet_type::connect, "", false, 0, 0},
        {"id overflow", R"(299999999999999999999999["e"])", false, packet_type::connect, "", false, 0, 0},
        {"ack without id", "3/futures,[]", false, packet_type::connect, "", false, 0, 0},
        {"connect with array", "0[1]", false, packet_type::connect, "", false, 0, 0},
        {"too deep", "2[\"e\"," + std::string(100, '[') + std::string(100, ']') + "]", false, packet_type::connect, "",
         false, 0, 0},
        {"too deep binary", "51-[\"e\"," + std::string(100, '[') + std::string(100, ']') + "]", false,
         packet_type::connect, "", false, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        packet p;
        std::string error;
        const bool ok = ParsePacket(c.text.data(), c.text.size(), p, error);
        // A mismatch prints the parser's reason and the loop goes on, so one run shows all wrong
        // rows.
        EXPECT_EQ(ok, c.ok) << error;
        if (ok && c.ok) {
            EXPECT_EQ(p.type, c.type);
            EXPECT_EQ(p.nsp, c.nsp);
            EXPECT_EQ(p.hasId, c.hasId);
            EXPECT_EQ(p.id, c.id);
            EXPECT_EQ(p.attachments, c.attachments);
        }
        if (!ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(SioPacket, EncodesTheClientsPacketsExactly)
{
    // One list serves both EncodeEvent calls, which shows that a call replaces what the former one
    // left in it.
    attachment_list binaries;
    // Read 451- as Engine.IO message 4, binary event 5, one attachment. The bytes leave the JSON
    // for the list, and num is their index there.
    EXPECT_EQ(EncodeEvent("/futures", "trdCmd", message::make_binary(std::string("\x01\x02", 2)), binaries),
              R"(451-/futures,["trdCmd",{"_placeholder":true,"num":0}])");
    ASSERT_EQ(binaries.size(), 1u);
    EXPECT_EQ(*binaries[0], std::string("\x01\x02", 2));
    EXPECT_EQ(EncodeEvent("/", "a\"b", message::make_string("中文"), binaries), "42[\"a\\\"b\",\"中文\"]");
    EXPECT_TRUE(binaries.empty());
    // The default namespace is left out of the text; another one is written with its closing comma
    // even when nothing follows.
    EXPECT_EQ(EncodeConnect("/"), "40");
    EXPECT_EQ(EncodeConnect("/stock"), "40/stock,");
    EXPECT_EQ(EncodeDisconnect("/"), "41");
    EXPECT_EQ(EncodeDisconnect("/mt5"), "41/mt5,");
    // The id follows the type digit directly: 4, 3 for ack, then 9 and an empty array.
    EXPECT_EQ(EncodeEmptyAck("/", 9), "439[]");
    EXPECT_EQ(EncodeEmptyAck("/futures", 12), "43/futures,12[]");
    EXPECT_EQ(NormalizeNamespace(""), "/");
    EXPECT_EQ(NormalizeNamespace("futures"), "/futures");
    EXPECT_EQ(NormalizeNamespace("/stock"), "/stock");
}

TEST(SioPacket, EventArgumentsBecomeMessagesWithTheirAttachments)
{
    const std::string text = R"(52-["e",{"a":{"_placeholder":true,"num":1},"b":[1,2.5,true,null,"t"]},)"
                             R"({"_placeholder":true,"num":0}])";
    packet p;
    std::string error;
    ASSERT_TRUE(ParsePacket(text.data(), text.size(), p, error)) << error;
    // A placeholder's num is the index into this list. The text names num 1 before num 0, so
    // handing out attachments by order of appearance would swap them.
    const attachment_list attachments{std::make_shared<const std::string>("zero"),
                                      std::make_shared<const std::string>("one")};
    // The event name is left out: the three array elements of the text give two messages.
    const message::ptr msg = EventMessage(p.data, attachments);
    ASSERT_EQ(msg->get_flag(), message::flag::array);
    ASSERT_EQ(msg->get_vector().size(), 2u);
    const message::ptr& object = msg->get_vector()[0];
    EXPECT_EQ(*object->get_map().at("a")->get_binary(), "one");
    const message::list& b = object->get_map().at("b")->get_vector();
    EXPECT_EQ(b[0]->get_int(), 1);
    EXPECT_DOUBLE_EQ(b[1]->get_double(), 2.5);
    EXPECT_TRUE(b[2]->get_bool());
    EXPECT_EQ(b[3]->get_flag(), message::flag::null_value);
    EXPECT_EQ(b[4]->get_string(), "t");
    EXPECT_EQ(*msg->get_vector()[1]->get_binary(), "zero");

    const std::string single = R"(2["auth","{\"code\":200}"])";
    ASSERT_TRUE(ParsePacket(single.data(), single.size(), p, error));
    // A lone argument comes back as itself, not as an array of one, so the flag tells the two
    // shapes apart. JSON inside a string stays a string.
    const message::ptr one = EventMessage(p.data, {});
    ASSERT_EQ(one->get_flag(), message::flag::string);
    EXPECT_EQ(one->get_string(), R"({"code":200})");
}

TEST(SioPacket, NumbersOutsideInt64KeepTheirValueAndASaturatedInteger)
{
    // The first number is 2^64 - 1, above INT64_MAX: it becomes a floating message whose get_int
    // stops at INT64_MAX. The next two are the exact ends of int64_t and must not be clamped or
    // rounded.
    const std::string text = R"(2["e",18446744073709551615,9223372036854775807,-9223372036854775808,1e300,-1e300])";
    packet p;
    std::string error;
    ASSERT_TRUE(ParsePacket(text.data(), text.size(), p, error)) << error;
    const message::ptr msg = EventMessage(p.data, {});
    ASSERT_EQ(msg->get_vector().size(), 5u);
    const message::list& n = msg->get_vector();
    EXPECT_EQ(n[0]->get_flag(), message::flag::floating);
    EXPECT_DOUBLE_EQ(n[0]->get_double(), 18446744073709551615.0);
    EXPECT_EQ(n[0]->get_int(), INT64_MAX);
    EXPECT_EQ(n[1]->get_flag(), message::flag::integer);
    EXPECT_EQ(n[1]->get_int(), INT64_MAX);
    EXPECT_EQ(n[2]->get_int(), INT64_MIN);
    EXPECT_EQ(n[3]->get_int(), INT64_MAX);
    EXPECT_EQ(n[4]->get_int(), INT64_MIN);
}

TEST(SioUrl, AddressesTargetsAndLoopback)
{
    struct UrlCase
    {
        const char* url;
        bool ok;
        bool tls;
        const char* host;
        int port;
        const char* path;
    };
    // Without a scheme the link uses TLS, and a missing port becomes 80 or 443 by scheme. An empty
    // path or a bare slash gives /socket.io/, while another path is kept and percent-encoded, so
    // CR and LF cannot break out of the request line. Brackets around an IPv6 host, the query and
    // the fragment are dropped.
    const UrlCase cases[] = {
        {"http://127.0.0.1:3000", true, false, "127.0.0.1", 3000, "/socket.io/"},
        {"ws://gw.example/", true, false, "gw.example", 80, "/socket.io/"},
        {"https://gw.example", true, true, "gw.example", 443, "/socket.io/"},
        {"gw.example:8443/trade/", true, true, "gw.example", 8443, "/trade/"},
        {"WSS://[::1]:9000/socket.io/?x=1#f", true, true, "::1", 9000, "/socket.io/"},
        {"http://h/a b\r\n", true, false, "h", 80, "/a%20b%0D%0A"},
        {"ftp://h", false, false, "", 0, ""},
        {"http://:80", false, false, "", 0, ""},
        {"http://h:99999", false, false, "", 0, ""},
        {"http://h:8x", false, false, "", 0, ""},
        {"http://[::1:80", false, false, "", 0, ""},
        {"http://user:pw@h", false, false, "", 0, ""},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        endpoint e;
        std::string error;
        ASSERT_EQ(ParseUrl(c.url, e, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(e.tls, c.tls);
            EXPECT_EQ(e.host, c.host);
            EXPECT_EQ(e.port, c.port);
            EXPECT_EQ(e.path, c.path);
        }
    }
    // The caller's sid and EIO are dropped, so EIO=3 cannot override the fixed EIO=4. Other pairs
    // are encoded byte by byte: é is two bytes in UTF-8 and gives %C3%A9.
    EXPECT_EQ(BuildTarget("/socket.io/", {{"sid", "x"}, {"EIO", "3"}, {"a b", "c&d=é"}}, 1700000000),
              "/socket.io/?EIO=4&transport=websocket&t=1700000000&a%20b=c%26d%3D%C3%A9");
    EXPECT_TRUE(IsLoopbackHost("localhost"));
    EXPECT_TRUE(IsLoopbackHost("127.0.0.2"));
    EXPECT_TRUE(IsLoopbackHost("::1"));
    EXPECT_FALSE(IsLoopbackHost("10.0.0.1"));
    // A host name that merely begins with 127. is no loopback address, so a plain prefix test
    // would be wrong.
    EXPECT_FALSE(IsLoopbackHost("127.example"));
}
