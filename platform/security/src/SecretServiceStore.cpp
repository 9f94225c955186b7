/*
 * Stores, finds and deletes generic-password items in the desktop secret service through
 * libsecret's synchronous password calls. Every item uses one schema with four string attributes.
 * Each call turns the caller's Attributes map into a GLib hash table with toTable. search turns
 * each found item's attribute table back with fromTable, which keeps only the schema's names. A
 * GError from any call becomes errSecNotAvailable through failed. sessionBusAvailable only looks
 * for a bus socket on disk and never connects to it. secretServiceStore hands out one shared
 * LibsecretStore.
 */
#include "SecretServiceStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace tonmira::security
{
namespace
{
// The attribute list ends with a null name, which is how libsecret finds its end; fromTable skips
// that entry as well.
const SecretSchema kSchema = {"org.tonmira.GenericPassword",
                              SECRET_SCHEMA_NONE,
                              {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"generic", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"access-group", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

// Only stats the path. A missing file, or a file that is not a socket, gives false.
bool isSocket(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Lets unique_ptr drop the table's reference; the g_free callbacks given at creation then free
// every copied key and value.
struct HashTableDeleter
{
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using HashTable = std::unique_ptr<GHashTable, HashTableDeleter>;

// Key and value strings are duplicated with g_strdup, so the table owns its copies and outlives
// nothing of the caller's.
HashTable toTable(const Attributes& attributes)
{
    HashTable table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    for (const auto& [name, text] : attributes)
        g_hash_table_insert(table.get(), g_strdup(name.c_str()), g_strdup(text.c_str()));
    return table;
}

Attributes fromTable(GHashTable* table)
{
    Attributes attributes;
    GHashTableIter it;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&it, table);
    // Keys the schema does not list are dropped, so a returned map has at most the four schema
    // names.
    while (g_hash_table_iter_next(&it, &key, &value))
    {
        const std::string name = static_cast<const char*>(key);
        // libsecret adds its own ("xdg:schema"); keep only ours.
        for (const SecretSchemaAttribute& attribute : kSchema.attributes)
        {
            if (attribute.name != nullptr && name == attribute.name)
                attributes[name] = static_cast<const char*>(value);
        }
    }
    return attributes;
}

// Any failure to talk to the service means it is not there for us.
OSStatus failed(GError* error)
{
    g_clear_error(&error);
    return errSecNotAvailable;
}

class LibsecretStore final : public SecretStore
{
public:
    // The secret is handed over as opaque bytes, so it may contain zero bytes; the value's
    // reference is dropped right after the store call.
    OSStatus store(const Attributes& attributes, const std::vector<UInt8>& secret) override
    {
        const HashTable table = toTable(attributes);
        SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                              static_cast<gssize>(secret.size()), "application/octet-stream");
        // For example, service "mail" and account "bob" give the label "Tonmira: mail bob". A
        // missing attribute leaves an empty gap.
        const std::string label =
            "Tonmira: " + valueOr(attributes, "service") + " " + valueOr(attributes, "account");
        GError* error = nullptr;
        const gboolean stored = secret_password_storev_binary_sync(
            &kSchema, table.get(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error);
        secret_value_unref(value);
        return stored ? errSecSuccess : failed(error);
    }

    OSStatus search(const Attributes& match, bool loadSecrets, std::vector<StoredItem>& found) override
    {
        const HashTable table = toTable(match);
        // SECRET_SEARCH_ALL returns every match rather than one. Only when secrets are wanted does
        // it also unlock items and load their secrets.
        const auto flags = static_cast<SecretSearchFlags>(
            SECRET_SEARCH_ALL | (loadSecrets ? SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS : 0));
        GError* error = nullptr;
        GList* items = secret_password_searchv_sync(&kSchema, table.get(), flags, nullptr, &error);
        if (error != nullptr)
            return failed(error);
        for (GList* node = items; node != nullptr; node = node->next)
        {
            auto* retrievable = static_cast<SecretRetrievable*>(node->data);
            StoredItem item;
            const HashTable attributes(secret_retrievable_get_attributes(retrievable));
            item.attributes = fromTable(attributes.get());
            // Retrieval errors are not reported. When no value comes back, the item keeps an empty
            // secret and is still listed.
            if (loadSecrets)
            {
                SecretValue* value = secret_retrievable_retrieve_secret_sync(retrievable, nullptr, nullptr);
                if (value != nullptr)
                {
                    gsize length = 0;
                    const gchar* bytes = secret_value_get(value, &length);
                    item.secret.assign(bytes, bytes + length);
                    secret_value_unref(value);
                }
            }
            // Items are appended, so whatever the caller already had in found stays in front.
            found.push_back(std::move(item));
        }
        // Frees the list and drops the reference of every item in it, after all of them have been
        // read.
        g_list_free_full(items, g_object_unref);
        return errSecSuccess;
    }

    OSStatus clear(const Attributes& match) override
    {
        const HashTable table = toTable(match);
        GError* error = nullptr;
        const gboolean removed = secret_password_clearv_sync(&kSchema, table.get(), nullptr, &error);
        if (error != nullptr)
            return failed(error);
        // A call that raises no error but removes nothing is reported as errSecItemNotFound rather
        // than as success.
        return removed ? errSecSuccess : errSecItemNotFound;
    }

private:
    static std::string valueOr(const Attributes& attributes, const char* name)
    {
        const auto found = attributes.find(name);
        return found != attributes.end() ? found->second : std::string();
    }
};
} // namespace

// A non-empty DBUS_SESSION_BUS_ADDRESS decides on its own. XDG_RUNTIME_DIR is only consulted when
// that variable is unset or empty.
bool sessionBusAvailable()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
    {
        // The first of possibly several ";"-separated addresses decides.
        const std::string first = std::string(address).substr(0, std::string(address).find(';'));
        const std::string prefix = "unix:path=";
        if (first.compare(0, prefix.size(), prefix) != 0)
            return true; // abstract sockets and other transports cannot be checked cheaply
        // For "unix:path=/run/bus,guid=x", find(',') is 19; 19 minus 10 gives 9, so the path is
        // "/run/bus". Without a comma, npos minus 10 is still huge, so substr takes the rest of
        // the string.
        return isSocket(first.substr(prefix.size(), first.find(',') - prefix.size()));
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' && isSocket(std::string(runtime) + "/bus");
}

// A function-local static, so it is built on first use and every caller shares the same instance.
SecretStore& secretServiceStore()
{
    static LibsecretStore store;
    return store;
}
} // namespace tonmira::security
