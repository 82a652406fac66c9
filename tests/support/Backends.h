#pragma once
// The two engines a base can live on, for the tests run on each: a file in a
// temporary directory, or a database of its own on the test server (skipped
// when no test server is named).
#include <gtest/gtest.h>

namespace velarin::test {

enum class Backend { File, Server };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::File ? "Fichier" : "Serveur";
}

} // namespace velarin::test

// Runs the suite `suite`, whose fixture takes a Backend parameter, on both engines.
#define VELARIN_ON_BOTH_ENGINES(suite)                                                                             \
    INSTANTIATE_TEST_SUITE_P(Moteurs, suite,                                                                       \
                             ::testing::Values(::velarin::test::Backend::File, ::velarin::test::Backend::Server), \
                             ::velarin::test::backendName)

