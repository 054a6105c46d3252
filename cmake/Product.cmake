# The product's identity and the live feed's defaults, read from product.json: the one place
# they are written. The UI imports the same file; the host gets them as generated constants.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../product.json)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../product.json noctavia_product)
string(JSON NOCTAVIA_PRODUCT_NAME GET "${noctavia_product}" name)
string(JSON NOCTAVIA_VERSION GET "${noctavia_product}" version)
string(JSON NOCTAVIA_APP_ID GET "${noctavia_product}" appId)
string(JSON NOCTAVIA_COMPANY GET "${noctavia_product}" company)
string(JSON NOCTAVIA_PICTURE_API_KEY GET "${noctavia_product}" feed pictureApiKey)
string(JSON NOCTAVIA_PICTURE_BASE_URL GET "${noctavia_product}" feed pictureBaseUrl)
string(JSON NOCTAVIA_NEWS_BASE_URL GET "${noctavia_product}" feed newsBaseUrl)
