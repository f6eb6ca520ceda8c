#pragma once

// A test CA and server certificates made with the openssl command line in a fresh temporary
// folder: "localhost" (and 127.0.0.1), "other" (other.example), "expired" (localhost, signed by
// the CA, valid until a day before it was made) and "selfsigned" (localhost, signed by itself).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace norva::test {

class CTestCerts
{
public:
    CTestCerts()
    {
        char pattern[] = "/tmp/norva_certs_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        m_dir = pattern;
        const std::string d = m_dir;
        const std::string quiet = " >/dev/null 2>&1";
        bool ok =
            run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=NorvaTestCA"
                " -keyout " +
                d + "/ca.key -out " + d + "/ca.pem" + quiet);
        ok = ok && makeLeaf("localhost", "DNS:localhost,IP:127.0.0.1");
        ok = ok && makeLeaf("other", "DNS:other.example");
        ok = ok && makeLeaf("expired", "DNS:localhost,IP:127.0.0.1", -1);
        ok = ok && run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                       " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
                       d + "/selfsigned.key -out " + d + "/selfsigned.pem" + quiet);
        m_bOk = ok;
    }
    ~CTestCerts()
    {
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    CTestCerts(const CTestCerts&) = delete;
    CTestCerts& operator=(const CTestCerts&) = delete;

    bool ok() const { return m_bOk; }
    std::string caFile() const { return m_dir + "/ca.pem"; }
    // name: "localhost", "other", "expired" or "selfsigned".
    std::string certFile(const std::string& name) const { return m_dir + "/" + name + ".pem"; }
    std::string keyFile(const std::string& name) const { return m_dir + "/" + name + ".key"; }

private:
    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

    bool makeLeaf(const std::string& name, const std::string& san, int days = 2)
    {
        const std::string d = m_dir;
        const std::string quiet = " >/dev/null 2>&1";
        const std::string cn = name == "other" ? "other.example" : "localhost";
        return run("openssl req -newkey rsa:2048 -nodes -subj /CN=" + cn + " -keyout " + d + "/" + name +
                   ".key -out " + d + "/" + name + ".csr" + quiet) &&
               run("printf 'subjectAltName=" + san + "\\n' > " + d + "/" + name + ".ext") &&
               run("openssl x509 -req -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
                   "/ca.key -CAcreateserial -days " + std::to_string(days) + " -extfile " + d + "/" + name + ".ext -out " + d + "/" +
                   name + ".pem" + quiet);
    }

    std::string m_dir;
    bool m_bOk = false;
};

}  // namespace norva::test
