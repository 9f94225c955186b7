// Registration through the plug-in side's entry points, linked into this
// program, with descriptions that go wrong in the ways a host must catch.

#include "aaxhost/Description.h"
#include "AAX_Assert.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_UIDs.h"
#include "aaxhost/HostError.h"
#include "aaxhost/Instance.h"
#include "aaxhost/LinkedEntryPoints.h"
#include "acfextras.h"
#include "acfresult.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace
{

using namespace tonmira::aaxhost;
using ::testing::HasSubstr;

// Each value other than None breaks the description, or the Parameters object, in one way that the
// check or the unload report must catch.
enum class Fault
{
    None,
    Gap,
    FieldTwice,
    UndescribedMeter,
    DuplicatePlugInID,
    NoParametersFactory,
    UseAfterAddEffect,
    DuplicateEffect,
    NoProcessProcedure,
    UnknownStem,
    SideChain,
    NoPackageName,
    KeepsHostServices,
    Throws,
    ReturnsError,
};

// Shared by the fixture and the entry point below and reset in SetUp; gDescriptions counts the
// calls to GetEffectDescriptions, one per registration.
Fault gFault = Fault::None;
int gDescriptions = 0;

// The algorithm's context: AAX_FIELD_INDEX numbers the fields in declaration order, so inputs is
// 0, outputs 1, frames 2 and meters 3.
struct Context
{
    const float* const* inputs;
    float* const* outputs;
    int32_t* frames;
    float* const* meters;
};

// For each instance context in [begin, end), copies channel 0 of the input to the output for the
// number of frames that context carries.
void AAX_CALLBACK Process(Context* const begin[], const void* end)
{
    for (Context* const* it = begin; it < end; ++it)
        for (int32_t i = 0; i < *(*it)->frames; ++i)
            (*it)->outputs[0][i] = (*it)->inputs[0][i];
}

class Parameters final : public AAX_CEffectParameters
{
public:
    // Returns an object that holds no reference yet; the test of the entry points shows that the
    // first query takes one.
    static AAX_CEffectParameters* AAX_CALLBACK Create() { return new Parameters; }
    AAX_Result Uninitialize() override
    {
        // KeepsHostServices skips the base Uninitialize, so whatever the base holds from the host
        // stays held; the last test checks that unloading reports it.
        return gFault == Fault::KeepsHostServices ? AAX_SUCCESS : AAX_CEffectParameters::Uninitialize();
    }
};

// Describes one mono component; plugInID is a parameter so that DuplicatePlugInID can describe a
// second component with the same ID.
void describeComponent(AAX_IEffectDescriptor& effect, AAX_CPropertyValue plugInID)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    // These meter IDs must match the meter descriptions added in GetEffectDescriptions; 'Lost'
    // matches none of them.
    const AAX_CTypeID meters[] = {'In  ', AAX_CTypeID(gFault == Fault::UndescribedMeter ? 'Lost' : 'Out ')};
    component->AddAudioIn(AAX_FIELD_INDEX(Context, inputs));
    // FieldTwice gives the output field index 0, the same index as the audio input.
    component->AddAudioOut(gFault == Fault::FieldTwice ? 0 : AAX_FIELD_INDEX(Context, outputs));
    // Gap leaves field 2 (frames) undeclared while field 3 (meters) is declared.
    if (gFault != Fault::Gap)
        component->AddAudioBufferLength(AAX_FIELD_INDEX(Context, frames));
    component->AddMeters(AAX_FIELD_INDEX(Context, meters), meters, 2);
    // Asks for a side-chain input, which this host refuses.
    if (gFault == Fault::SideChain)
        component->AddSideChainIn(4);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    properties->AddProperty(AAX_eProperty_ManufacturerID, 'Tnmr');
    properties->AddProperty(AAX_eProperty_ProductID, 'Desc');
    properties->AddProperty(AAX_eProperty_PlugInID_Native, plugInID);
    const uint32_t unknownStem = AAX_STEM_FORMAT(15, 3);
    // UnknownStem puts in a stem format value that matches no known format.
    properties->AddProperty(AAX_eProperty_InputStemFormat, gFault == Fault::UnknownStem
                                                               ? static_cast<AAX_CPropertyValue>(unknownStem)
                                                               : AAX_CPropertyValue{AAX_eStemFormat_Mono});
    properties->AddProperty(AAX_eProperty_OutputStemFormat, AAX_eStemFormat_Mono);
    if (gFault != Fault::NoProcessProcedure)
        component->AddProcessProc_Native<Context>(&Process, properties);
    effect.AddComponent(component);
}

} // namespace

// Defined at global scope, outside the unnamed namespace, so that the entry points linked into
// this program can call it by its name; each registration calls it once.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    ++gDescriptions;
    if (gFault == Fault::Throws)
        throw std::runtime_error("description failed");
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    effect->AddName("Described");
    describeComponent(*effect, 'DSmo');
    if (gFault == Fault::DuplicatePlugInID)
        describeComponent(*effect, 'DSmo');
    if (gFault != Fault::NoParametersFactory)
        effect->AddProcPtr(reinterpret_cast<void*>(&Parameters::Create),
                           kAAX_ProcPtrID_Create_EffectParameters);
    for (const AAX_CTypeID meter : {'In  ', 'Out '})
    {
        AAX_IPropertyMap* properties = effect->NewPropertyMap();
        properties->AddProperty(AAX_eProperty_Meter_Type, meter == 'In  ' ? 0 : 1);
        effect->AddMeterDescription(meter, meter == 'In  ' ? "In" : "Out", properties);
    }
    // The identifier given here is the one that DuplicateEffect registers a second time.
    AAX_Result result = collection->AddEffect("com.tonmira.test.Described", effect);
    // Holds in every case but the second AddEffect of DuplicateEffect, so that case makes exactly
    // one assertion report.
    AAX_ASSERT(result == AAX_SUCCESS);
    if (gFault == Fault::UseAfterAddEffect)
        effect->AddName("Late");
    if (gFault == Fault::DuplicateEffect)
    {
        AAX_IEffectDescriptor* second = collection->NewDescriptor();
        second->AddName("Again");
        result = collection->AddEffect("com.tonmira.test.Described", second);
        AAX_ASSERT(result == AAX_SUCCESS);
    }
    collection->SetManufacturerName("Tonmira Tests");
    if (gFault != Fault::NoPackageName)
        collection->AddPackageName("Described");
    // ReturnsError gives back a plug-in error code; the test of failed registration expects to see
    // that same code when it tries to make an instance.
    return gFault == Fault::ReturnsError ? AAX_ERROR_PLUGIN_BEGIN : AAX_SUCCESS;
}

namespace
{

// SetUp resets the globals because they outlive each test, and a fault left set would change the
// next registration.
class Registration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFault = Fault::None;
        gDescriptions = 0;
    }
    // Each call registers anew through the linked entry points, so it runs GetEffectDescriptions
    // again.
    std::shared_ptr<Module> registered() { return Module::fromEntryPoints(linkedEntryPoints(), "described"); }
};

TEST_F(Registration, APlainDescriptionPassesWithOneDescriptionPerRegistration)
{
    const auto module = registered();
    EXPECT_EQ(gDescriptions, 1);
    // checkDescription gives back a list of problem texts; an empty list means a host would accept
    // the description.
    EXPECT_THAT(checkDescription(module->description()), ::testing::IsEmpty());
    EXPECT_THAT(module->assertions(), ::testing::IsEmpty());
    registered();
    EXPECT_EQ(gDescriptions, 2);
}

TEST_F(Registration, TheCheckFindsWhatAHostWouldRefuse)
{
    const struct
    {
        Fault fault;
        const char* problem;
    } cases[] = {
        {Fault::Gap, "context field 2 is not declared (a gap)"},
        {Fault::FieldTwice, "audio output field 0: the index is already the audio input field"},
        {Fault::UndescribedMeter, "meter 'Lost' has no meter description"},
        {Fault::DuplicatePlugInID, "native plug-in ID 'DSmo' is used by another component"},
        {Fault::NoParametersFactory, "no effect-parameters factory"},
        {Fault::UseAfterAddEffect, "AddName on an effect descriptor after AddEffect"},
        {Fault::DuplicateEffect, "the identifier is taken"},
        {Fault::NoProcessProcedure, "no native process procedure"},
        {Fault::UnknownStem, "unknown input stem format"},
        {Fault::SideChain, "this host has no side chains"},
        {Fault::NoPackageName, "no package name"},
        {Fault::Throws, "ACFRegisterPlugin returned -20042"},
        {Fault::ReturnsError, "ACFRegisterPlugin returned -20600"},
    };
    // Each case registers a fresh module with a single fault. A module still comes back when the
    // description throws or returns an error, and its check must contain a problem that includes
    // the expected text.
    for (const auto& c : cases)
    {
        gFault = c.fault;
        const auto module = registered();
        const std::vector<std::string> problems = checkDescription(module->description());
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.problem))) << c.problem;
    }
}

TEST_F(Registration, AssertionsDuringTheDescriptionReachTheHost)
{
    gFault = Fault::DuplicateEffect;
    const auto module = registered();
    const std::vector<AssertionReport> reports = module->assertions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].file, HasSubstr("DescriptionTest.cpp"));
    EXPECT_GT(reports[0].line, 0);
    EXPECT_EQ(reports[0].note, "result == AAX_SUCCESS");
    EXPECT_EQ(reports[0].flags, 1);
}

TEST_F(Registration, AFailedRegistrationMakesNoInstances)
{
    gFault = Fault::ReturnsError;
    const auto module = registered();
    try
    {
        // Making an instance must throw a HostError that carries the error the description
        // returned.
        module->createInstance({0, 0});
        ADD_FAILURE() << "an instance was made";
    }
    catch (const HostError& error)
    {
        EXPECT_EQ(error.code(), AAX_ERROR_PLUGIN_BEGIN);
    }
}

// A host object that answers nothing.
class SilentHost final : public IACFUnknown
{
public:
    // Every query fails, and the reference counts stay at 1 because the object lives on the stack
    // and is never deleted.
    ACFRESULT QueryInterface(const acfIID&, void** out) override
    {
        *out = nullptr;
        return ACF_E_NOINTERFACE;
    }
    acfUInt32 AddRef() override { return 1; }
    acfUInt32 Release() override { return 1; }
};

TEST_F(Registration, TheEntryPointsAnswerAsHostsExpect)
{
    SilentHost host;
    // Set to a non-null value first, so that nullptr afterwards shows the call cleared it.
    IACFPluginDefinition* definition = reinterpret_cast<IACFPluginDefinition*>(&host);
    // The host answers no interface, so registration fails before it describes anything, and
    // gDescriptions stays 0.
    EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(definition, nullptr);
    EXPECT_EQ(gDescriptions, 0);
    // Set to non-null first for the same reason as the definition above.
    void* factory = &host;
    EXPECT_EQ(ACFGetClassFactory(&host, IID_IACFUnknown, IID_IACFUnknown, &factory), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(factory, nullptr);
    acfUInt64 version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), ACF_OK);
    EXPECT_EQ(version, 0x20901345D68ull);

    // A factory's object comes without references: the host's query takes
    // the first, and its release deletes the object.
    EXPECT_EQ(ACFCanUnloadNow(&host), 0);
    AAX_CEffectParameters* live = Parameters::Create();
    EXPECT_EQ(ACFCanUnloadNow(&host), 1);
    void* model = nullptr;
    // The query takes the first reference, so AddRef gives 2, the first Release gives 1, and the
    // last Release gives 0, which deletes the object and brings the answer back to 0.
    ASSERT_EQ(live->QueryInterface(IID_IAAXEffectParametersV1, &model), ACF_OK);
    EXPECT_EQ(static_cast<AAX_IEffectParameters*>(model)->AddRef(), 2u);
    EXPECT_EQ(static_cast<AAX_IEffectParameters*>(model)->Release(), 1u);
    EXPECT_EQ(ACFCanUnloadNow(&host), 1);
    EXPECT_EQ(static_cast<AAX_IEffectParameters*>(model)->Release(), 0u);
    EXPECT_EQ(ACFCanUnloadNow(&host), 0);
}

TEST_F(Registration, LinkedEntryPointsRunInstancesAndUnload)
{
    const auto module = registered();
    {
        // The instance lives only in this block, so unloading inside it is refused and unloading
        // after it succeeds.
        auto instance = module->createInstance({0, 0});
        float in[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        float out[4] = {};
        const float* ins[] = {in};
        float* outs[] = {out};
        ASSERT_EQ(instance->render(ins, outs, 4), AAX_SUCCESS);
        EXPECT_FLOAT_EQ(out[3], 0.4f);
        EXPECT_FALSE(module->unload().done);
    }
    // Once the instance is gone, unloading finishes, calls shutdown, and finds no host or instance
    // references left.
    const UnloadReport report = module->unload();
    EXPECT_TRUE(report.done);
    EXPECT_TRUE(report.shutdownCalled);
    EXPECT_EQ(report.hostReferencesLeft, 0);
    EXPECT_EQ(report.instanceReferencesLeft, 0);
}

TEST_F(Registration, UnloadingReportsServicesAPlugInKeptPastItsInstance)
{
    gFault = Fault::KeepsHostServices;
    const auto module = registered();
    // The instance is made and destroyed at once; because Parameters skipped the base
    // Uninitialize, references remain when unloading.
    module->createInstance({0, 0}).reset();
    EXPECT_GT(module->unload().instanceReferencesLeft, 0);
}

} // namespace
