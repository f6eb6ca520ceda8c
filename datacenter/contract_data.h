#pragma once

#include <absl/container/flat_hash_map.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "datacenter/data_sub.h"
#include "datacenter/deferred_release.h"

namespace norva::pylon::datacenter {

using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
using InstrBasePtr = std::shared_ptr<norva::common::InstrBaseInfo>;
using PlatePtr = std::shared_ptr<norva::common::PlateSharedInfo>;

// Key of the one QuoterUpdate record of the contract tables: "QUpdate".
std::string getQuoterUpdateKey(const QuoterUpdate& update);

// The instrument tables: instruments by exchange, category, product type and code, the master
// futures contracts with their main-contract groups, the stock lists and the plate lists. Loaders
// build their tables beside the live ones and take the tables' lock exclusively only to swap
// them in; changes take it exclusively, lookups shared. Initialize publishes its
// QuoterUpdate after releasing it, so subscribers may look instruments up at once. Lookup
// results share the stored records, which are never changed. Any thread.
class CContractData : public CDataSub
{
public:
    CContractData();
    ~CContractData() override;

    int Initialize(const std::vector<InstrumentPtr>& instruments, bool merge);
    int InitializePlates(const std::vector<PlatePtr>& plates, bool merge);

    int addInstruments(const std::vector<InstrumentPtr>& instruments);
    int removeInstruments(const std::vector<InstrumentPtr>& instruments);
    int updateInstruments(const std::vector<InstrumentPtr>& instruments);

    InstrumentPtr findInstrument(int exchange, const std::string& code) const;
    InstrumentPtr findInstrumentByCode(const std::string& code) const;
    InstrumentPtr findInstrumentByKey(const std::string& key) const;
    InstrumentPtr findInstrumentByCounterKey(const std::string& key) const;
    // The same with the key's two halves, the exchange as its number. An empty code finds nothing.
    InstrumentPtr findInstrumentByCounterCode(int exchange, const std::string& code) const;
    // The contract an order for the instrument trades: the instrument itself, or for a main
    // contract the month it follows (its related contract on its exchange). Null for a main
    // contract whose month is not listed, and for no instrument.
    InstrumentPtr findTradedContract(const InstrumentPtr& instrument) const;

    int getAllInstruments(std::vector<InstrumentPtr>& out) const;
    int getInstrumentsByProduct(int exchange, int category, int productType,
                                std::vector<InstrumentPtr>& out) const;
    int getInstrumentsByCategory(int exchange, int category, std::vector<InstrumentPtr>& out) const;
    int getMasterInstruments(int exchange, int category, std::vector<InstrumentPtr>& out) const;
    int getMasterInstrumentsByProduct(int exchange, int category, int productType,
                                      std::vector<InstrumentPtr>& out) const;
    int getForeignMasterInstruments(int category, std::vector<InstrumentPtr>& out) const;
    int getForeignMasterFutures(int productType, std::vector<InstrumentPtr>& out) const;
    int getMainContractGroup(const std::string& groupKey, std::vector<InstrumentPtr>& out,
                             const std::string& code, bool dropOne) const;
    int getStockList(int zone, std::vector<InstrBasePtr>& out) const;
    int getIndexList(int zone, std::vector<InstrBasePtr>& out) const;
    int getRelatedList(const std::string& code, std::vector<InstrBasePtr>& out) const;
    int getPlateInstruments(int zone, int plateType, std::vector<InstrBasePtr>& out) const;

    bool isUpdated() const { return m_bUpdated.load(); }
    void setUpdated(bool updated) { m_bUpdated.store(updated); }
    // Raised by every Initialize, before its QuoterUpdate goes out: readers that keep copies of
    // the instrument list compare it with the one they built from.
    unsigned generation() const { return m_nGeneration.load(); }

    // Exchange name, "_" and code ("HKFE_HSImain").
    static std::string groupKeyOf(const norva::common::InstrumentInfo& instrument);
    // The group key that a dated contract belongs to: the group key less its last four
    // characters, followed by "main".
    static std::string derivedGroupKeyOf(const norva::common::InstrumentInfo& instrument);

private:
    using CodeTable = std::pmr::unordered_map<std::string, InstrumentPtr>;
    using ProductTables = std::pmr::unordered_map<int, CodeTable>;
    using CategoryTables = std::pmr::unordered_map<int, ProductTables>;
    using Group = std::vector<InstrumentPtr>;

    // Basic information in its order, with a hashed index of the listed records by exchange and
    // code, which never change, so that filing an entry again replaces it in constant time and
    // filing builds no key text.
    struct BaseList
    {
        // What a record to file is looked up by.
        struct Key
        {
            int m_nExchange;
            std::string_view m_code;
        };
        struct KeyHash
        {
            using is_transparent = void;
            size_t operator()(const Key& key) const;
            size_t operator()(const norva::common::InstrBaseInfo* record) const;
        };
        struct KeyEqual
        {
            using is_transparent = void;
            bool operator()(const norva::common::InstrBaseInfo* lhs,
                            const norva::common::InstrBaseInfo* rhs) const;
            bool operator()(const Key& lhs, const norva::common::InstrBaseInfo* rhs) const;
            bool operator()(const norva::common::InstrBaseInfo* lhs, const Key& rhs) const;
        };

        std::vector<InstrBasePtr> m_items;
        // Each listed record's position, under the record itself.
        absl::flat_hash_map<const norva::common::InstrBaseInfo*, uint32_t, KeyHash, KeyEqual> m_index;

        // Room for `count` more entries, so that a load of known size neither moves the list
        // nor rehashes the index.
        void reserve(size_t count);
        // Files a copy.
        void put(const norva::common::InstrBaseInfo& base);
        // Files the shared information itself.
        void put(InstrBasePtr base);
    };

    // Everything a load rebuilds. A load works on its own Tables outside the tables' lock and
    // swaps it in, so lookups wait only for the swap. The code tables' nodes and buckets come
    // from the tables' own pool, side by side in a few blocks rather than one allocation each, and
    // go back with the tables; room an erased entry leaves is kept until then.
    struct Tables
    {
        // Room in the pool's first block for about `instruments` entries.
        explicit Tables(size_t instruments);
        Tables(const Tables&) = delete;
        Tables& operator=(const Tables&) = delete;
        // Copies the other tables' entries, the code tables into this pool.
        void assign(const Tables& other);

        std::pmr::monotonic_buffer_resource m_pool;  // first, so that it outlives the code tables
        std::list<InstrumentPtr> m_lstMasterInstruments;
        std::unordered_map<std::string, Group> m_mapMainGroups;
        std::pmr::unordered_map<int, CategoryTables> m_mapInstruments{&m_pool};
        std::unordered_map<int, BaseList> m_mapStockLists;
        std::unordered_map<int, BaseList> m_mapIndexLists;
    };

    static CodeTable* findTable(Tables& tables, int exchange, int category, int productType);
    const CodeTable* findTableLocked(int exchange, int category, int productType) const;
    InstrumentPtr findOnExchangeLocked(const CategoryTables& exchange, const std::string& code) const;
    // `replaced`, the tables a full load replaces, sizes the stock lists; without it the list is
    // counted first.
    static void fillTables(Tables& tables, const std::vector<InstrumentPtr>& instruments, bool showMt5,
                           const std::string& today, const Tables* replaced);
    // The code tables with the master list, and the stock lists: the two parts of fillTables, which
    // share nothing but the instruments, so that they may run on two threads.
    static void fileCodeTables(Tables& tables, const std::vector<InstrumentPtr>& instruments, bool showMt5,
                               const std::string& today);
    static void fileStockLists(Tables& tables, const std::vector<InstrumentPtr>& instruments, bool showMt5,
                               const Tables* replaced, bool intoEmpty);
    static void rebuildGroups(Tables& tables, const std::string& today);
    int appendMastersLocked(std::vector<InstrumentPtr>& out,
                            const std::function<bool(const norva::common::InstrumentInfo&)>& match) const;
    static void sortGroupTail(Group& group);

    std::atomic<bool> m_bUpdated{false};
    std::atomic<unsigned> m_nGeneration{0};
    bool m_bPlatesLoaded = false;
    std::unique_ptr<Tables> m_pTables;  // never null; a load replaces it whole
    std::unordered_map<int, std::unordered_map<int, BaseList>> m_mapPlates;
    std::unordered_map<std::string, std::vector<InstrBasePtr>> m_mapRelatedLists;

    // Lock order: the load lock, then the tables' lock. The load lock keeps one loader or
    // change list at a time, so that no change is lost when a load swaps its tables in.
    std::mutex m_loadMutex;
    mutable std::shared_mutex m_tablesMutex;
    // The tables a load replaced are let go of here, away from the load; last, so that it is
    // done with them before the members above go.
    CDeferredRelease m_replaced;
};

}  // namespace norva::pylon::datacenter
