#pragma once

#include <QDomDocument>
#include <QDomElement>

namespace norva::pylon::user {

class CUserConfig;

// Reads and writes one version of the layout file's XML. Holds no state.
class IUserConfigBaseLoader
{
public:
    virtual ~IUserConfigBaseLoader() = default;
    virtual void load(const QDomElement& root, CUserConfig& config) = 0;
    virtual void save(const CUserConfig& config, QDomElement& root, QDomDocument& document) = 0;
};

class CUserConfigLoaderV4 : public IUserConfigBaseLoader
{
public:
    void load(const QDomElement& root, CUserConfig& config) override;
    void save(const CUserConfig& config, QDomElement& root, QDomDocument& document) override;
};

}  // namespace norva::pylon::user
