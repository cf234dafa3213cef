rct_add_benchmark(wizard_bench SOURCES ${PROJECT_SOURCE_DIR}/bench/WizardBench.cpp LIBS rct_wizard_form)
