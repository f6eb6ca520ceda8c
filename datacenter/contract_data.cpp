/*
 * Keeps the instrument tables, main-contract groups, stock and index lists and plates, and answers
 * lookups in them. A load builds a new set of tables aside and swaps it in, so readers wait only
 * for the swap; add, remove and update edit the live set in place. Writers of the tables take
 * m_loadMutex first and m_tablesMutex second, while lookups take only the second, shared. Plates
 * and related lists are kept outside the swapped set and survive a load. Results are shared
 * pointers, so an instrument stays valid for its holder after its table is replaced.
 */
#include "datacenter/contract_data.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

#include <google/protobuf/arena.h>

#include "common/log/norva_log.h"
#include "common_type_def.pb.h"
#include "datacenter/data_center_helpers.h"
#include "platform/thread_name.h"

namespace norva::pylon::datacenter {

namespace {

constexpr int kCategoryStocks = norva::common::STOCKS;
constexpr int kCategoryFuture = norva::common::FUTURE;
constexpr int kCategoryForex = norva::common::FOREX;
constexpr int kCategoryIndex = norva::common::INDEX;
constexpr int kExchangeSehk = norva::common::SEHK;
constexpr int kZoneHk = norva::common::HK;
constexpr int kZoneUs = norva::common::US;
// The number of characters at the end of a code that tell one contract of a family from another:
// "ABC2403" and "ABCmain" both leave "ABC".
constexpr size_t kDatedSuffixLength = 4;
const char* const kQuoterUpdateKey = "QUpdate";
// From this many instruments on, a load files its code tables on a thread of its own.
constexpr size_t kParallelLoad = 4096;
// A code table entry's node and its share of the bucket arrays the table grows through.
constexpr size_t kCodeEntryBytes = sizeof(std::pair<const std::string, InstrumentPtr>) + 4 * sizeof(void*);

bool isAcceptedFuture(int productType)
{
    switch (productType) {
        case 1:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
            return true;
        default:
            return false;
    }
}

bool isUsStockExchange(int exchange)
{
    return exchange == 17 || exchange == 35 || exchange == 36 || exchange == 37 || exchange == 38;
}

bool isForeignFuturesExchange(int exchange)
{
    return exchange >= 10 && exchange <= 14;
}

// The change lists of the middle office carry only index and currency futures.
bool passesUpdateFilter(const norva::common::InstrumentInfo& instrument)
{
    // Narrower than isAcceptedFuture: a future of product type 4 is filed by a load but passed
    // over by add, remove and update. Instruments of other categories pass whatever their product
    // type.
    const int productType = instrument.proc().product_type();
    return instrument.proc().category_type() != kCategoryFuture || productType == 1 || productType == 3;
}

int exchangeOf(const norva::common::InstrumentInfo& instrument)
{
    return instrument.base().exchange();
}
int categoryOf(const norva::common::InstrumentInfo& instrument)
{
    return instrument.proc().category_type();
}
int productOf(const norva::common::InstrumentInfo& instrument)
{
    return instrument.proc().product_type();
}
const std::string& codeOf(const norva::common::InstrumentInfo& instrument)
{
    return instrument.base().instr_code();
}

// Whether a full load files the instrument: futures of the accepted products, forex only while MT5
// is shown. An index is filed too: its page, the search and the watch-lists look it up.
bool isFiled(const norva::common::InstrumentInfo& instrument, bool showMt5)
{
    const int category = categoryOf(instrument);
    if (category == kCategoryFuture) {
        return isAcceptedFuture(productOf(instrument));
    }
    return category != kCategoryForex || showMt5;
}

bool isMaster(const norva::common::InstrumentInfo& instrument)
{
    return categoryOf(instrument) == kCategoryFuture && instrument.future().is_master_instr();
}

// "yyyyMMdd", the form of the wire's expiry dates; empty for no date.
std::string wireDate(const QDate& date)
{
    if (!date.isValid()) {
        return std::string();
    }
    // The padding with zeros makes byte order equal to date order: 5 March 2024 becomes
    // "20240305", which sorts before "20241001".
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year(), date.month(), date.day());
    return text;
}

// A text before `today` by bytes; an empty date is before every date.
bool isExpired(const norva::common::InstrumentInfo& instrument, const std::string& today)
{
    // The comparison is strict, so a contract that expires today is still kept. If today itself is
    // empty, nothing compares below it and nothing expires.
    return instrument.future().expire_date() < today;
}

// Orders the tail of a group: single contracts before spreads, single contracts by expiry date and
// spreads by code. Two single contracts with the same date count as equal, so the sort may leave
// them in either order.
bool groupLess(const InstrumentPtr& lhs, const InstrumentPtr& rhs)
{
    const bool lhsSpread = lhs->future().is_spread();
    const bool rhsSpread = rhs->future().is_spread();
    if (lhsSpread != rhsSpread) {
        return !lhsSpread;
    }
    if (!lhsSpread) {
        return lhs->future().expire_date() < rhs->future().expire_date();
    }
    return codeOf(*lhs) < codeOf(*rhs);
}

template <class Lists>
size_t listSize(const Lists& lists, int zone)
{
    auto it = lists.find(zone);
    return it == lists.end() ? 0 : it->second.m_items.size();
}

// Walks the list and compares codes only, not exchanges, so it suits lists where the code alone is
// enough. Empty entries are skipped, and a miss returns list.end().
template <class List>
typename List::iterator findByCode(List& list, const std::string& code)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& item) { return item && codeOf(*item) == code; });
}

// The lists' copies of the basic information of a load into empty tables come from one arena that
// the copies share: a block now and then instead of several allocations per instrument, freed at
// once when the last copy goes. Other loads copy one by one.
class CBaseCopies
{
public:
    explicit CBaseCopies(bool pooled)
        : m_pArena(pooled ? std::make_shared<google::protobuf::Arena>() : nullptr)
    {
    }

    InstrBasePtr copyOf(const norva::common::InstrBaseInfo& base) const
    {
        if (!m_pArena) {
            return std::make_shared<norva::common::InstrBaseInfo>(base);
        }
        auto* copy = google::protobuf::Arena::CreateMessage<norva::common::InstrBaseInfo>(m_pArena.get());
        copy->CopyFrom(base);
        // The pointer shares ownership of the arena while pointing at the message inside it. One
        // copy still held somewhere therefore keeps the whole arena alive, and no copy may be
        // deleted by itself.
        return InstrBasePtr(m_pArena, copy);
    }

private:
    std::shared_ptr<google::protobuf::Arena> m_pArena;
};

// Gives one part more than there are separators, empty parts included: "A_B" gives two parts, "A_"
// gives "A" and an empty text, and an empty text gives one empty part.
std::vector<std::string> splitAll(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

}  // namespace

std::string getQuoterUpdateKey(const QuoterUpdate& /*update*/)
{
    // The content of the update plays no part, so each update carries the same key.
    return kQuoterUpdateKey;
}

// The size passed to m_pool follows the number of instruments but never drops below 1024, which is
// what the empty set made by the constructor gets.
CContractData::Tables::Tables(size_t instruments)
    : m_pool(std::max<size_t>(1024, instruments * kCodeEntryBytes))
{
}

// Copies the content for a merge but leaves m_pool alone, since each set has its own. Only
// pointers are copied, so both sets share the same instruments and base records. The indexes of
// the base lists are keyed by record address, and those addresses stay good because the copied
// m_items hold the same records.
void CContractData::Tables::assign(const Tables& other)
{
    m_lstMasterInstruments = other.m_lstMasterInstruments;
    m_mapMainGroups = other.m_mapMainGroups;
    m_mapInstruments = other.m_mapInstruments;
    m_mapStockLists = other.m_mapStockLists;
    m_mapIndexLists = other.m_mapIndexLists;
}

// Starts with an empty set rather than a null pointer, because the lookups use m_pTables without
// testing it.
CContractData::CContractData() : m_pTables(std::make_unique<Tables>(0)) {}

CContractData::~CContractData() = default;

std::string CContractData::groupKeyOf(const norva::common::InstrumentInfo& instrument)
{
    return utils::GetExchangeName(instrument.base()) + "_" + codeOf(instrument);
}

// Puts a contract under the key of its main contract: "X_ABC2403" loses its last four characters
// and becomes "X_ABCmain". A main contract's own key "X_ABCmain" comes out unchanged, so this
// matches the keys that rebuildGroups makes with groupKeyOf.
std::string CContractData::derivedGroupKeyOf(const norva::common::InstrumentInfo& instrument)
{
    std::string key = groupKeyOf(instrument);
    if (key.size() >= kDatedSuffixLength) {
        key.resize(key.size() - kDatedSuffixLength);
    }
    return key + "main";
}

void CContractData::BaseList::put(const norva::common::InstrBaseInfo& base)
{
    put(std::make_shared<norva::common::InstrBaseInfo>(base));
}

void CContractData::BaseList::reserve(size_t count)
{
    // The count is added to the present size because a merge starts from lists that are already
    // filled.
    m_items.reserve(m_items.size() + count);
    m_index.reserve(m_index.size() + count);
}

size_t CContractData::BaseList::KeyHash::operator()(const Key& key) const
{
    return absl::HashOf(key.m_nExchange, key.m_code);
}

// Must hash exactly as the overload for Key does, from the same exchange number and the same code
// text. Otherwise a lookup by Key would miss a record that is on file.
size_t CContractData::BaseList::KeyHash::operator()(const norva::common::InstrBaseInfo* record) const
{
    return absl::HashOf(static_cast<int>(record->exchange()), std::string_view(record->instr_code()));
}

// Compares what the records say, not their addresses, so two copies of the same instrument count
// as one entry. The mixed overloads let the index be searched by Key without building a record.
bool CContractData::BaseList::KeyEqual::operator()(const norva::common::InstrBaseInfo* lhs,
                                                   const norva::common::InstrBaseInfo* rhs) const
{
    return lhs->exchange() == rhs->exchange() && lhs->instr_code() == rhs->instr_code();
}

bool CContractData::BaseList::KeyEqual::operator()(const Key& lhs,
                                                   const norva::common::InstrBaseInfo* rhs) const
{
    return lhs.m_nExchange == rhs->exchange() && lhs.m_code == rhs->instr_code();
}

bool CContractData::BaseList::KeyEqual::operator()(const norva::common::InstrBaseInfo* lhs,
                                                   const Key& rhs) const
{
    return rhs.m_nExchange == lhs->exchange() && rhs.m_code == lhs->instr_code();
}

// Adds a record, or replaces the one with the same exchange and code at its old position. The
// index maps a record's address to its position in m_items: with three records listed, a new one
// gets position 3 and is pushed to exactly that place. m_items owns the record, so index and list
// must change together.
void CContractData::BaseList::put(InstrBasePtr base)
{
    const auto position = static_cast<uint32_t>(m_items.size());
    bool added = false;
    // The lambda runs only when the key is absent, which is how added tells a new record from a
    // replacement. The entry's key is the record's own address, not the temporary Key used for the
    // search.
    auto it = m_index.lazy_emplace(Key{base->exchange(), base->instr_code()}, [&](const auto& construct) {
        construct(base.get(), position);
        added = true;
    });
    if (added) {
        m_items.push_back(std::move(base));
        return;
    }
    // The entry is kept under the record it replaces: file it again under the new one.
    const uint32_t listed = it->second;
    // The order matters. The old entry has to go first, or the emplace would find an equal key and
    // keep the old address. The old record may be freed only after that, in the assignment to
    // m_items, because the index reads exchange and code through the address.
    m_index.erase(it);
    m_index.emplace(base.get(), listed);
    m_items[listed] = std::move(base);
}

// Searches with find at each level, so a lookup never creates empty tables on the way. The pointer
// leads into the given set and is good only while the caller keeps that set from changing.
CContractData::CodeTable* CContractData::findTable(Tables& tables, int exchange, int category, int productType)
{
    auto exIt = tables.m_mapInstruments.find(exchange);
    if (exIt == tables.m_mapInstruments.end()) {
        return nullptr;
    }
    auto catIt = exIt->second.find(category);
    if (catIt == exIt->second.end()) {
        return nullptr;
    }
    auto prodIt = catIt->second.find(productType);
    return prodIt == catIt->second.end() ? nullptr : &prodIt->second;
}

// The caller holds m_tablesMutex, shared or exclusive, for as long as it uses the result.
const CContractData::CodeTable* CContractData::findTableLocked(int exchange, int category,
                                                               int productType) const
{
    return findTable(*m_pTables, exchange, category, productType);
}

// The first member is the head of the group and stays in place; only those after it are sorted. A
// group of main, spread, June, March becomes main, March, June, spread. With two members or fewer
// the tail has nothing to sort.
void CContractData::sortGroupTail(Group& group)
{
    if (group.size() > 2) {
        std::sort(group.begin() + 1, group.end(), groupLess);
    }
}

// Loads a list of instruments, either as a full replacement or merged into what is there. The new
// set is filled and grouped without blocking readers, then swapped in. If filling throws, the swap
// is not reached and the live tables stay as they were.
int CContractData::Initialize(const std::vector<InstrumentPtr>& instruments, bool merge)
{
    NLOG_DEBUG << " size:" << instruments.size();
    // The date and the MT5 setting are read once, so that the whole load is judged by the same
    // values even if it runs past midnight.
    const std::string today = wireDate(dataCenterToday());
    const bool showMt5 = dataCenterShowMt5();
    bool updated = false;
    {
        // Held for the whole load. Without it, an add or remove that ran between the copy below
        // and the swap would be lost with the old set.
        std::lock_guard<std::mutex> loading(m_loadMutex);
        auto next = std::make_unique<Tables>(instruments.size());
        if (merge) {
            std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
            next->assign(*m_pTables);
        }
        // The load lock keeps the live tables as they are: read without the tables' lock.
        const bool refill = !merge && !m_pTables->m_mapStockLists.empty();
        fillTables(*next, instruments, showMt5, today, refill ? m_pTables.get() : nullptr);
        rebuildGroups(*next, today);
        {
            std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
            // From here on next holds the replaced set, which is released after this lock is gone
            // so that readers do not wait for it.
            std::swap(m_pTables, next);
            // Only a full load sets the flag; a merge leaves it alone and publishes the value it
            // finds.
            if (!merge) {
                m_bUpdated.store(true);
            }
            updated = m_bUpdated.load();
            m_nGeneration.fetch_add(1);
        }
        // Letting go of tens of thousands of entries, each dropping a reference to its instrument,
        // is a walk over memory the load does not otherwise touch.
        m_replaced.release(std::shared_ptr<Tables>(std::move(next)));
    }
    // Published after both locks are released, so whatever setData runs can use the lookups or
    // start another load without meeting a lock of this one.
    auto update = std::make_shared<QuoterUpdate>();
    update->set_isupdate(updated);
    setData(recordTypeId<QuoterUpdate>(), getQuoterUpdateKey(*update), update);
    return 0;
}

void CContractData::fillTables(Tables& tables, const std::vector<InstrumentPtr>& instruments, bool showMt5,
                               const std::string& today, const Tables* replaced)
{
    // Read before the code tables fill: copies of a load into empty tables share one arena.
    const bool intoEmpty = tables.m_mapInstruments.empty();
    // Filed side by side, an instrument's turn at the code tables and its turn at the stock lists
    // pushed each other's entries out of the cache, and with tens of thousands of entries each
    // table was read from memory again at every step. A large list is filed into the two on two
    // threads, each keeping its own cache; they share only the instruments, which both only read.
    std::thread codeFiler;
    // Carries a failure out of the second thread, since an exception that leaves a thread function
    // ends the process. The thread writes it and this function reads it only after the join, so it
    // needs no lock.
    std::exception_ptr codeFailure;
    // A list of 4096 instruments is split over two threads, while one of 4095 is filed entirely on
    // this thread.
    if (instruments.size() >= kParallelLoad) {
        try {
            codeFiler = std::thread([&] {
                platform::nameThisThread("dc load");
                try {
                    fileCodeTables(tables, instruments, showMt5, today);
                } catch (...) {
                    codeFailure = std::current_exception();
                }
            });
        } catch (const std::system_error& error) {
            // A thread that could not be started leaves codeFiler not joinable, which sends the
            // code tables down the one-thread path further on.
            NLOG_WARN << "no second load thread, the code tables are filed after the stock lists: "
                      << error.what();
        }
    }
    try {
        fileStockLists(tables, instruments, showMt5, replaced, intoEmpty);
    } catch (...) {
        // The thread works on this function's locals and has to end before they go. Destroying a
        // thread that is still joinable would also terminate the process. If both halves fail, the
        // failure of the stock lists is the one passed on.
        if (codeFiler.joinable()) {
            codeFiler.join();
        }
        throw;
    }
    // Not joinable means that no thread was started, because the list was short or the start
    // failed, so the code tables are filed here.
    if (!codeFiler.joinable()) {
        fileCodeTables(tables, instruments, showMt5, today);
        return;
    }
    codeFiler.join();
    if (codeFailure) {
        std::rethrow_exception(codeFailure);
    }
}

// Files each accepted instrument by exchange, category, product type and code, and gathers the
// main contracts that have not expired. An instrument listed twice ends up as its last record.
// Runs on the second thread of a large load, so it must stay away from the stock and index lists.
void CContractData::fileCodeTables(Tables& tables, const std::vector<InstrumentPtr>& instruments,
                                   bool showMt5, const std::string& today)
{
    // The table last used, with the three numbers that lead to it. A hundred instruments of one
    // kind in a row cost one walk through the maps instead of a hundred.
    CodeTable* table = nullptr;
    int tableExchange = 0;
    int tableCategory = 0;
    int tableProduct = 0;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            NLOG_ERR << "empty instrument in the list, skipped";
            continue;
        }
        if (!isFiled(*instrument, showMt5)) {
            continue;
        }
        const int exchange = exchangeOf(*instrument);
        const int category = categoryOf(*instrument);
        const int product = productOf(*instrument);
        // A list comes grouped by kind: the table of the instrument before is most often this one's.
        if (table == nullptr || exchange != tableExchange || category != tableCategory || product != tableProduct) {
            table = &tables.m_mapInstruments[exchange][category][product];
            tableExchange = exchange;
            tableCategory = category;
            tableProduct = product;
        }
        (*table)[codeOf(*instrument)] = instrument;
        // An expired main contract still enters its code table but not the master list, so it
        // heads no group of its own.
        if (isMaster(*instrument) && !isExpired(*instrument, today)) {
            // One master per exchange and code: a list loaded again replaces, never doubles.
            auto& masters = tables.m_lstMasterInstruments;
            // A main contract already listed keeps its place and only its record changes, which
            // keeps the order of the master list steady over merges.
            auto it = std::find_if(masters.begin(), masters.end(), [&](const InstrumentPtr& master) {
                return exchangeOf(*master) == exchange && codeOf(*master) == codeOf(*instrument);
            });
            if (it == masters.end()) {
                masters.push_back(instrument);
            } else {
                *it = instrument;
            }
        }
    }
}

// Lists the base records of the Hong Kong and US stock exchanges by zone, with indexes in separate
// lists; instruments of other exchanges are passed over. It touches only those lists, so it can
// run beside fileCodeTables.
void CContractData::fileStockLists(Tables& tables, const std::vector<InstrumentPtr>& instruments,
                                   bool showMt5, const Tables* replaced, bool intoEmpty)
{
    const CBaseCopies copies(intoEmpty);
    // Room for the lists' share of the load, so that their indexes never grow while it runs. A
    // full load most often brings the lists it replaces again, and their sizes spare a counting
    // pass over the list, which at tens of thousands of instruments no longer stays in the cache
    // for the pass that files them.
    size_t hkStocks = 0;
    size_t usStocks = 0;
    if (replaced != nullptr) {
        hkStocks = listSize(replaced->m_mapStockLists, kZoneHk);
        usStocks = listSize(replaced->m_mapStockLists, kZoneUs);
    } else {
        // Counts each instrument of the exchanges, indexes and unfiled ones included, so the
        // result may be more than needed but never less for this list. It only sets the room to
        // reserve, not what is filed.
        for (const auto& instrument : instruments) {
            if (instrument) {
                const int exchange = exchangeOf(*instrument);
                hkStocks += exchange == kExchangeSehk ? 1 : 0;
                usStocks += isUsStockExchange(exchange) ? 1 : 0;
            }
        }
    }
    // A zone's list is made at the first instrument of its exchanges, filed or not, as counting
    // made it. A zone's indexes have a list of their own, apart from its stocks.
    BaseList* hkList = nullptr;
    BaseList* usList = nullptr;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        const int exchange = exchangeOf(*instrument);
        const bool hk = exchange == kExchangeSehk;
        if (!hk && !isUsStockExchange(exchange)) {
            continue;
        }
        // Handled before the stock list is looked up, so a zone that brings only indexes gets no
        // stock list.
        if (categoryOf(*instrument) == kCategoryIndex) {
            tables.m_mapIndexLists[hk ? kZoneHk : kZoneUs].put(copies.copyOf(instrument->base()));
            continue;
        }
        // A reference to the pointer, so that the assignment below is remembered in hkList or
        // usList and the room is reserved once per zone. The pointers are kept while the other
        // zone's list is added, so m_mapStockLists must be a map whose entries do not move.
        BaseList*& list = hk ? hkList : usList;
        if (list == nullptr) {
            list = &tables.m_mapStockLists[hk ? kZoneHk : kZoneUs];
            list->reserve(hk ? hkStocks : usStocks);
        }
        // Leaves out what the code tables leave out too, such as forex while MT5 is hidden.
        if (isFiled(*instrument, showMt5)) {
            list->put(copies.copyOf(instrument->base()));
        }
    }
}

// Makes the main-contract groups anew from the master list and the code tables, then drops expired
// members. It runs on the set being built, after both filing steps, because it needs the masters
// and the code tables complete.
void CContractData::rebuildGroups(Tables& tables, const std::string& today)
{
    // A merge has copied the old groups along; they are cleared so that no member stays on from an
    // earlier load.
    tables.m_mapMainGroups.clear();
    for (const auto& master : tables.m_lstMasterInstruments) {
        Group& group = tables.m_mapMainGroups[groupKeyOf(*master)];
        const std::string& masterCode = codeOf(*master);
        // The main contract goes in before its months because the first place is the head's, which
        // sorting does not touch.
        if (findByCode(group, masterCode) == group.end()) {
            group.push_back(master);
        }
        const CodeTable* table = findTable(tables, exchangeOf(*master), categoryOf(*master), productOf(*master));
        // The code must be longer than the suffix, or the prefix would be empty and match every
        // code in the table. For "ABCmain" the prefix has 7 - 4 = 3 characters, so "ABC2403" and
        // "ABC2406" join the group.
        if (table != nullptr && masterCode.size() > kDatedSuffixLength) {
            const size_t prefixLength = masterCode.size() - kDatedSuffixLength;
            for (const auto& entry : *table) {
                const std::string& code = entry.first;
                if (code != masterCode && code.compare(0, prefixLength, masterCode, 0, prefixLength) == 0 &&
                    code.size() >= prefixLength && findByCode(group, code) == group.end()) {
                    group.push_back(entry.second);
                }
            }
        }
        sortGroupTail(group);
        // Runs over the head as well: a main contract copied in by a merge may have expired since
        // it was first loaded.
        for (auto it = group.begin(); it != group.end();) {
            const auto& member = **it;
            if (!isExpired(member, today)) {
                ++it;
                continue;
            }
            // One expired member has its whole code table swept of expired entries, so later
            // members from that table find nothing more to erase. A table without an expired group
            // member is not swept. The group still holds the member during the sweep, which keeps
            // the reference to it valid until the erase below.
            if (CodeTable* own = findTable(tables, exchangeOf(member), categoryOf(member), productOf(member))) {
                for (auto entry = own->begin(); entry != own->end();) {
                    entry = isExpired(*entry->second, today) ? own->erase(entry) : std::next(entry);
                }
            }
            it = group.erase(it);
        }
    }
}

// Files plates by zone and plate type. Only the tables' lock is taken, because plates are not part
// of the set that a load builds and swaps.
int CContractData::InitializePlates(const std::vector<PlatePtr>& plates, bool merge)
{
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    // Only the first full load empties the map, which drops whatever merges had put there before
    // it. Later full loads replace just the plates they name and leave the others standing.
    if (!merge && !m_bPlatesLoaded) {
        m_mapPlates.clear();
    }
    if (!merge) {
        m_bPlatesLoaded = true;
    }
    // A full load replaces the list of every plate it names (once per call, so that one plate
    // sent in several records is gathered); entries are unique by exchange and code.
    std::vector<std::pair<int, int>> replaced;
    for (const auto& plate : plates) {
        if (!plate) {
            NLOG_ERR << "empty plate in the list, skipped";
            continue;
        }
        const std::pair<int, int> id(plate->zone(), plate->plate_type());
        auto& list = m_mapPlates[id.first][id.second];
        // When one plate comes in two records, the first clears the old list and notes the id; the
        // second finds the id noted and adds to the list. A merge never clears.
        if (!merge && std::find(replaced.begin(), replaced.end(), id) == replaced.end()) {
            list = BaseList();
            replaced.push_back(id);
        }
        for (const auto& info : plate->info()) {
            list.put(info);
        }
    }
    return 0;
}

int CContractData::addInstruments(const std::vector<InstrumentPtr>& instruments)
{
    // The load lock keeps a running load from copying the tables before this change and swapping
    // them in after it. It comes before the tables' lock, in the same order as in Initialize.
    std::lock_guard<std::mutex> loading(m_loadMutex);
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    for (const auto& instrument : instruments) {
        if (!instrument || !passesUpdateFilter(*instrument)) {
            continue;
        }
        const std::string& code = codeOf(*instrument);
        CodeTable* table =
            findTable(*m_pTables, exchangeOf(*instrument), categoryOf(*instrument), productOf(*instrument));
        // An instrument already on file is not replaced here; updateInstruments does that. The
        // missing levels of the map are created only when there is something to file.
        if (table == nullptr || table->find(code) == table->end()) {
            auto& tables = m_pTables->m_mapInstruments;
            tables[exchangeOf(*instrument)][categoryOf(*instrument)][productOf(*instrument)][code] =
                instrument;
        }
        if (isMaster(*instrument) &&
            findByCode(m_pTables->m_lstMasterInstruments, code) == m_pTables->m_lstMasterInstruments.end()) {
            m_pTables->m_lstMasterInstruments.push_back(instrument);
        }
        // A contract whose group is not there yet leaves an empty group, which the next
        // addition of that key heads.
        auto [groupIt, created] = m_pTables->m_mapMainGroups.try_emplace(derivedGroupKeyOf(*instrument));
        Group& group = groupIt->second;
        if (!created && findByCode(group, code) == group.end()) {
            group.push_back(instrument);
        }
        sortGroupTail(group);
    }
    return 0;
}

// Takes instruments out of their code table, the master list and their group. Entries are found by
// code, not by address, so the given records may be other copies than the stored ones. The stock
// and index lists are not touched, as in add and update.
int CContractData::removeInstruments(const std::vector<InstrumentPtr>& instruments)
{
    std::lock_guard<std::mutex> loading(m_loadMutex);
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    for (const auto& instrument : instruments) {
        if (!instrument || !passesUpdateFilter(*instrument)) {
            continue;
        }
        const std::string& code = codeOf(*instrument);
        if (CodeTable* table = findTable(*m_pTables, exchangeOf(*instrument), categoryOf(*instrument),
                                         productOf(*instrument))) {
            // Erasing a code that is not there does nothing, so removing an instrument twice does
            // no harm.
            table->erase(code);
        }
        if (isMaster(*instrument)) {
            auto it = findByCode(m_pTables->m_lstMasterInstruments, code);
            if (it != m_pTables->m_lstMasterInstruments.end()) {
                m_pTables->m_lstMasterInstruments.erase(it);
            }
        }
        auto groupIt = m_pTables->m_mapMainGroups.find(derivedGroupKeyOf(*instrument));
        if (groupIt != m_pTables->m_mapMainGroups.end()) {
            // A group that loses its last member stays in the map, so getMainContractGroup then
            // reports success with an empty list.
            auto member = findByCode(groupIt->second, code);
            if (member != groupIt->second.end()) {
                groupIt->second.erase(member);
                sortGroupTail(groupIt->second);
            }
        }
    }
    return 0;
}

// Replaces stored records by newer ones with the same code. The old instrument is not edited,
// since callers may hold it; they keep the old record until they look it up again.
int CContractData::updateInstruments(const std::vector<InstrumentPtr>& instruments)
{
    std::lock_guard<std::mutex> loading(m_loadMutex);
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    for (const auto& instrument : instruments) {
        if (!instrument || !passesUpdateFilter(*instrument)) {
            continue;
        }
        const std::string& code = codeOf(*instrument);
        // An instrument whose table exists is filed even if its code is new there, but no table is
        // made for a kind that has none.
        if (CodeTable* table = findTable(*m_pTables, exchangeOf(*instrument), categoryOf(*instrument),
                                         productOf(*instrument))) {
            (*table)[code] = instrument;
        }
        if (isMaster(*instrument)) {
            auto it = findByCode(m_pTables->m_lstMasterInstruments, code);
            if (it == m_pTables->m_lstMasterInstruments.end()) {
                m_pTables->m_lstMasterInstruments.push_back(instrument);
            } else {
                *it = instrument;
            }
        }
        // Joins or refreshes an existing group and never creates one, unlike addInstruments.
        auto groupIt = m_pTables->m_mapMainGroups.find(derivedGroupKeyOf(*instrument));
        if (groupIt != m_pTables->m_mapMainGroups.end()) {
            auto member = findByCode(groupIt->second, code);
            if (member == groupIt->second.end()) {
                groupIt->second.push_back(instrument);
            } else {
                *member = instrument;
            }
            // Sorted again even after a plain replacement, since the new record may have another
            // expiry date.
            sortGroupTail(groupIt->second);
        }
    }
    return 0;
}

// Tries the code in each product table of the exchange and returns the first hit, so the caller
// needs neither category nor product type. The caller holds m_tablesMutex.
InstrumentPtr CContractData::findOnExchangeLocked(const CategoryTables& exchange,
                                                  const std::string& code) const
{
    for (const auto& category : exchange) {
        for (const auto& product : category.second) {
            auto it = product.second.find(code);
            if (it != product.second.end()) {
                return it->second;
            }
        }
    }
    return nullptr;
}

InstrumentPtr CContractData::findInstrument(int exchange, const std::string& code) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    auto it = m_pTables->m_mapInstruments.find(exchange);
    return it == m_pTables->m_mapInstruments.end() ? nullptr : findOnExchangeLocked(it->second, code);
}

// When several exchanges have the same code, the one the map visits first wins; findInstrument
// settles it by exchange.
InstrumentPtr CContractData::findInstrumentByCode(const std::string& code) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    for (const auto& exchange : m_pTables->m_mapInstruments) {
        if (auto hit = findOnExchangeLocked(exchange.second, code)) {
            return hit;
        }
    }
    return nullptr;
}

InstrumentPtr CContractData::findInstrumentByKey(const std::string& key) const
{
    const auto parts = splitAll(key, '_');
    // "X_ABC2403" splits into exchange name and code. A key without a separator, or with a second
    // one inside the code, is refused.
    if (parts.size() != 2) {
        return nullptr;
    }
    return findInstrument(utils::GetExchangeByName(parts[0]), parts[1]);
}

InstrumentPtr CContractData::findInstrumentByCounterKey(const std::string& key) const
{
    // Exactly one separator: "EXCHANGE_CODE".
    const size_t separator = key.find('_');
    if (separator == std::string::npos || key.find('_', separator + 1) != std::string::npos) {
        return nullptr;
    }
    // A key that ends at its separator, such as "X_", passes an empty code on, which the next
    // method answers with null.
    return findInstrumentByCounterCode(utils::GetExchangeByName(key.substr(0, separator)), key.substr(separator + 1));
}

InstrumentPtr CContractData::findInstrumentByCounterCode(int exchange, const std::string& code) const
{
    // An order without a code is no contract's, though some contracts have no counter code.
    if (code.empty()) {
        return nullptr;
    }
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    auto exIt = m_pTables->m_mapInstruments.find(exchange);
    if (exIt == m_pTables->m_mapInstruments.end()) {
        return nullptr;
    }
    // The tables are keyed by instrument code, so this search has to walk the exchange's entries
    // one by one under the shared lock. It costs far more than findInstrument on a large exchange.
    for (const auto& category : exIt->second) {
        for (const auto& product : category.second) {
            for (const auto& entry : product.second) {
                const auto& base = entry.second->base();
                // Either of the two codes is enough for a match. Records with "main" in their own
                // code are passed over, so that the answer is a contract of a given month.
                if ((base.internal_code() == code || base.counter_code() == code) &&
                    base.instr_code().find("main") == std::string::npos) {
                    return entry.second;
                }
            }
        }
    }
    return nullptr;
}

// Turns a main contract into the month contract it currently stands for; anything else, null
// included, comes back as it is. "ABCmain" with the related code "ABC2403" gives the record of
// ABC2403 on the same exchange. Null for a main contract means that no month is named or that it
// is not on file.
InstrumentPtr CContractData::findTradedContract(const InstrumentPtr& instrument) const
{
    if (!instrument || !instrument->has_future() || !instrument->future().is_master_instr()) {
        return instrument;
    }
    const std::string& month = instrument->future().related_instr();
    if (month.empty()) {
        return nullptr;
    }
    InstrumentPtr found = findInstrument(instrument->base().exchange(), month);
    // A main contract never stands for another main contract.
    if (found && found->has_future() && found->future().is_master_instr()) {
        return nullptr;
    }
    return found;
}

// Appends to out without clearing it and returns how many were added, not the size of out. The
// result is -1 while no table has been made, but 0 when tables exist and removals have emptied
// them.
int CContractData::getAllInstruments(std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    if (m_pTables->m_mapInstruments.empty()) {
        return -1;
    }
    int count = 0;
    for (const auto& exchange : m_pTables->m_mapInstruments) {
        for (const auto& category : exchange.second) {
            for (const auto& product : category.second) {
                for (const auto& entry : product.second) {
                    out.push_back(entry.second);
                    ++count;
                }
            }
        }
    }
    return count;
}

int CContractData::getInstrumentsByProduct(int exchange, int category, int productType,
                                           std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    const CodeTable* table = findTableLocked(exchange, category, productType);
    // An emptied table counts as a missing one, so callers get -1 in both cases. On success the
    // entries are appended to out.
    if (table == nullptr || table->empty()) {
        return -1;
    }
    for (const auto& entry : *table) {
        out.push_back(entry.second);
    }
    return 0;
}

int CContractData::getInstrumentsByCategory(int exchange, int category, std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    auto exIt = m_pTables->m_mapInstruments.find(exchange);
    if (exIt == m_pTables->m_mapInstruments.end()) {
        return -1;
    }
    auto catIt = exIt->second.find(category);
    if (catIt == exIt->second.end()) {
        return -1;
    }
    bool any = false;
    for (const auto& product : catIt->second) {
        for (const auto& entry : product.second) {
            out.push_back(entry.second);
            any = true;
        }
    }
    // The result depends on what was added, not on the category being there: a category whose
    // tables are all empty gives -1.
    return any ? 0 : -1;
}

// Appends the main contracts that match accepts, in the order of the master list, and returns -1
// if there were none. The caller holds m_tablesMutex, and match runs under it, so match must not
// call a method that takes the lock again.
int CContractData::appendMastersLocked(
    std::vector<InstrumentPtr>& out,
    const std::function<bool(const norva::common::InstrumentInfo&)>& match) const
{
    bool any = false;
    for (const auto& master : m_pTables->m_lstMasterInstruments) {
        if (match(*master)) {
            out.push_back(master);
            any = true;
        }
    }
    return any ? 0 : -1;
}

int CContractData::getMasterInstruments(int exchange, int category, std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return appendMastersLocked(
        out, [&](const auto& item) { return exchangeOf(item) == exchange && categoryOf(item) == category; });
}

int CContractData::getMasterInstrumentsByProduct(int exchange, int category, int productType,
                                                 std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return appendMastersLocked(out, [&](const auto& item) {
        return exchangeOf(item) == exchange && categoryOf(item) == category && productOf(item) == productType;
    });
}

// Gathers over the exchanges numbered 10 to 14 in one pass, where getMasterInstruments asks for a
// single exchange.
int CContractData::getForeignMasterInstruments(int category, std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return appendMastersLocked(out, [&](const auto& item) {
        return isForeignFuturesExchange(exchangeOf(item)) && categoryOf(item) == category;
    });
}

int CContractData::getForeignMasterFutures(int productType, std::vector<InstrumentPtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return appendMastersLocked(out, [&](const auto& item) {
        return isForeignFuturesExchange(exchangeOf(item)) && categoryOf(item) == kCategoryFuture &&
               productOf(item) == productType;
    });
}

// Gives a copy of one group in its sorted order, with some members left out on request. The result
// is -1 only for an unknown key, and out is then left untouched; otherwise its former content is
// replaced.
int CContractData::getMainContractGroup(const std::string& groupKey, std::vector<InstrumentPtr>& out,
                                        const std::string& code, bool dropOne) const
{
    {
        std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
        auto it = m_pTables->m_mapMainGroups.find(groupKey);
        if (it == m_pTables->m_mapMainGroups.end()) {
            return -1;
        }
        out = it->second;
    }
    // Sorts the caller's copy, so the lock is already released and the stored group does not
    // change.
    sortGroupTail(out);
    if (code.empty()) {
        return 0;
    }
    // Take main, March, June and a spread, with the main contract's code given. With dropOne only
    // that member goes and the spread stays; without it, all members of that code and all spreads
    // go, leaving March and June. An empty code has already returned the whole group, spreads
    // included.
    for (auto it = out.begin(); it != out.end();) {
        if (codeOf(**it) == code) {
            it = out.erase(it);
            if (dropOne) {
                break;
            }
        } else if (!dropOne && (*it)->future().is_spread()) {
            it = out.erase(it);
        } else {
            ++it;
        }
    }
    return 0;
}

namespace {

template <class Map, class Key>
int copyList(const Map& map, const Key& key, std::vector<InstrBasePtr>& out)
{
    auto it = map.find(key);
    if (it == map.end()) {
        return -1;
    }
    // Serves two kinds of map: one whose values are plain vectors and one whose values are base
    // lists, where only the records are copied and not the index. On a miss out is not touched.
    if constexpr (std::is_same_v<typename Map::mapped_type, std::vector<InstrBasePtr>>) {
        out = it->second;
    } else {
        out = it->second.m_items;
    }
    return 0;
}

}  // namespace

int CContractData::getStockList(int zone, std::vector<InstrBasePtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return copyList(m_pTables->m_mapStockLists, zone, out);
}

int CContractData::getIndexList(int zone, std::vector<InstrBasePtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return copyList(m_pTables->m_mapIndexLists, zone, out);
}

int CContractData::getRelatedList(const std::string& code, std::vector<InstrBasePtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    return copyList(m_mapRelatedLists, code, out);
}

// Gives the members of one plate, filled up from the instrument tables where possible. Both the
// plates and the tables are read under one shared lock, so no load can swap the tables halfway
// through.
int CContractData::getPlateInstruments(int zone, int plateType, std::vector<InstrBasePtr>& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
    auto zoneIt = m_mapPlates.find(zone);
    if (zoneIt == m_mapPlates.end() || copyList(zoneIt->second, plateType, out) != 0) {
        return -1;
    }
    // A plate may name its members by exchange and code only: a listed instrument answers with its
    // own base record, names included; the plate's record stands for one not listed.
    for (auto& base : out) {
        const auto exchange = m_pTables->m_mapInstruments.find(base->exchange());
        if (exchange == m_pTables->m_mapInstruments.end()) {
            continue;
        }
        const auto instrument = findOnExchangeLocked(exchange->second, base->instr_code());
        // The test for a base record keeps mutable_base() from creating one, which would write to
        // a shared instrument under a lock meant for reading.
        if (instrument && instrument->has_base()) {
            // Points at the base record inside the instrument and shares ownership of the whole
            // instrument, so nothing is copied and the record lives as long as the caller holds
            // it.
            base = InstrBasePtr(instrument, instrument->mutable_base());
        }
    }
    return 0;
}

}  // namespace norva::pylon::datacenter
