/*
 * Holds every message of the companion in Italian, English, Spanish and French as one table of
 * rows keyed by companion_text, and hands them out with their %1 to %9 marks filled. qtext_raw
 * finds a row by its id and picks the column for a language number, using English for any number
 * out of range. qtext_in fills that text through filled, and qtext does the same in the language
 * lang_get returns at the time of the call. port_open_words turns a serial_open_result into one of
 * these texts. The static_assert ties the table's length to QT_COUNT, so adding an enumerator
 * without a row, or a row without an enumerator, stops the build.
 */
#include "companion_texts.h"

#include "language.h"

#include <cstddef>

namespace {
// One message: its id and its words in each language, read by qtext_raw through the language
// number as column index. Rows are matched by id, not by position, so their order in k_rows need
// not follow the enum's order.
struct text_row {
    // Compared with the requested companion_text in qtext_raw; if two rows held the same id, the
    // first in the table would be the one returned.
    companion_text id;
    // Each row gives four strings in language-number order. language_of_code maps "it" to 0, "en"
    // to 1, "es" to 2 and "fr" to 3, so --lang es reads text[2]. A translation put in the wrong
    // column shows up under the wrong --lang.
    const char* text[LANGUAGE_COUNT]; // Italian, English, Spanish, French
};

// Instructions as the programs give them: Italian and Spanish in the
// infinitive, French in the imperative; no blank before a French colon.
const text_row k_rows[] = {
    {QT_OPEN_NOT_PRESENT, {"non presente", "not present", "no presente", "absent"}},
    {QT_OPEN_IN_USE,
     {"in uso da un altro programma", "in use by another program", "en uso por otro programa",
      "utilisé par un autre programme"}},
    {QT_OPEN_DENIED,
     {"accesso negato (o in uso da un altro programma)",
      "access denied (or in use by another program)",
      "acceso denegado (o en uso por otro programa)",
      "accès refusé (ou utilisé par un autre programme)"}},
    {QT_OPEN_SETTINGS,
     {"impostazioni della linea rifiutate", "line settings refused",
      "parámetros de la línea rechazados", "paramètres de la ligne refusés"}},
    {QT_OPEN_FAILED,
     {"apertura non riuscita", "could not be opened", "no se ha podido abrir",
      "ouverture impossible"}},
    {QT_NO_SUCH_COM_PORT,
     {"\"%1\" non indica alcuna porta (da COM1 a COM255, o da 1 a 255)",
      "\"%1\" names no port (COM1 to COM255, or 1 to 255)",
      "\"%1\" no indica ningún puerto (de COM1 a COM255, o de 1 a 255)",
      "\"%1\" ne désigne aucun port (de COM1 à COM255, ou de 1 à 255)"}},
    {QT_NO_SUCH_PORT_PATH,
     {"\"%1\" non indica alcuna porta (un percorso di dispositivo come /dev/ttyUSB0)",
      "\"%1\" names no port (a device path such as /dev/ttyUSB0)",
      "\"%1\" no indica ningún puerto (una ruta de dispositivo como /dev/ttyUSB0)",
      "\"%1\" ne désigne aucun port (un chemin de périphérique comme /dev/ttyUSB0)"}},
    {QT_NO_PORT_FOUND,
     {"nessuna porta seriale trovata", "no serial port found", "ningún puerto serie encontrado",
      "aucun port série trouvé"}},

    {QT_PROBE_READER,
     {"lettore di carte  (%1)", "card reader  (%1)", "lector de tarjetas  (%1)",
      "lecteur de cartes  (%1)"}},
    {QT_PROBE_CARD_ON_IT,
     {"carta %1 sul lettore", "card %1 on it", "tarjeta %1 en el lector",
      "carte %1 sur le lecteur"}},
    {QT_PROBE_NO_CARD_ON_IT,
     {"nessuna carta sul lettore", "no card on it", "ninguna tarjeta en el lector",
      "aucune carte sur le lecteur"}},
    {QT_PROBE_NAK, {"ha risposto NAK", "it answered NAK", "ha respondido NAK", "il a répondu NAK"}},
    {QT_PROBE_STATION,
     {"stazione di ricarica  (%1)", "charging station  (%1)", "estación de carga  (%1)",
      "borne de recharge  (%1)"}},
    {QT_PROBE_LANGUAGE, {"lingua %1", "language %1", "idioma %1", "langue %1"}},
    {QT_PROBE_ONE_SOCKET, {"1 presa", "1 socket", "1 toma", "1 prise"}},
    {QT_PROBE_TWO_SOCKETS, {"2 prese", "2 sockets", "2 tomas", "2 prises"}},
    {QT_PROBE_UNKNOWN,
     {"un dispositivo sconosciuto  (risponde, ma né come lettore di carte né come stazione)",
      "an unknown device  (it answers, but neither as a card reader nor as a station)",
      "un dispositivo desconocido  (responde, pero ni como lector de tarjetas ni como "
      "estación)",
      "un périphérique inconnu  (il répond, mais ni comme lecteur de cartes ni comme borne)"}},
    {QT_PROBE_NO_ANSWER, {"nessuna risposta", "no answer", "ninguna respuesta", "aucune réponse"}},
    {QT_STORED,
     {"memorizzata come Port di %1", "stored as the Port of %1", "guardado como Port de %1",
      "enregistré comme Port de %1"}},
    {QT_STORE_FAILED,
     {"impossibile memorizzare il Port di %1", "could not store the Port of %1",
      "no se ha podido guardar el Port de %1", "impossible d'enregistrer le Port de %1"}},
    {QT_NOT_STORED, {"non memorizzata", "not stored", "no guardado", "non enregistré"}},
    {QT_NOTHING_STORED,
     {"nulla memorizzato", "nothing stored", "nada guardado", "rien n'est enregistré"}},
    {QT_NO_REGISTRY,
     {"nulla memorizzato: le impostazioni dei programmi sono nel registro di Windows",
      "nothing stored: the programs' settings are in the Windows registry",
      "nada guardado: los ajustes de los programas están en el registro de Windows",
      "rien n'est enregistré: les réglages des programmes sont dans le registre de Windows"}},
    {QT_TWO_READERS,
     {"lettori di carte su %1: nulla memorizzato per loro; interrogare da solo con --use "
      "quello da usare",
      "card readers on %1: nothing stored for them; probe the one to use alone with --use",
      "lectores de tarjetas en %1: nada guardado para ellos; sondear solo con --use el que se "
      "vaya a usar",
      "lecteurs de cartes sur %1: rien n'est enregistré pour eux; sondez seul avec --use celui "
      "à utiliser"}},
    {QT_TWO_STATIONS,
     {"stazioni di ricarica su %1: nulla memorizzato per loro; interrogare da solo con --use "
      "quella da usare",
      "charging stations on %1: nothing stored for them; probe the one to use alone with --use",
      "estaciones de carga en %1: nada guardado para ellas; sondear sola con --use la que se "
      "vaya a usar",
      "bornes de recharge sur %1: rien n'est enregistré pour elles; sondez seule avec --use "
      "celle à utiliser"}},

    {QT_CANNOT_READ,
     {"impossibile leggere %1", "cannot read %1", "no se puede leer %1", "impossible de lire %1"}},
    {QT_CANNOT_WRITE,
     {"impossibile scrivere %1", "cannot write %1", "no se puede escribir %1",
      "impossible d'écrire %1"}},
    {QT_CANNOT_WRITE_WHY,
     {"impossibile scrivere %1 (%2)", "cannot write %1 (%2)", "no se puede escribir %1 (%2)",
      "impossible d'écrire %1 (%2)"}},
    {QT_SYSTEM_ERROR,
     {"errore di sistema %1", "system error %1", "error del sistema %1", "erreur système %1"}},

    {QT_WHOLE_SECONDS,
     {"\"%1\" non è un numero intero di secondi da 1 a 2147483",
      "\"%1\" is no whole number of seconds from 1 to 2147483",
      "\"%1\" no es un número entero de segundos de 1 a 2147483",
      "\"%1\" n'est pas un nombre entier de secondes de 1 à 2147483"}},
    {QT_NOT_A_LANGUAGE,
     {"\"%1\" non è it, en, es o fr", "\"%1\" is not it, en, es or fr",
      "\"%1\" no es it, en, es o fr", "\"%1\" n'est pas it, en, es ou fr"}},
    {QT_NOT_A_LAYOUT,
     {"\"%1\" non è tandor o classic", "\"%1\" is not tandor or classic",
      "\"%1\" no es tandor o classic", "\"%1\" n'est pas tandor ou classic"}},
    {QT_COMMAND_WANTED,
     {"indicare un comando: %1", "a command is wanted: %1", "indicar un comando: %1",
      "indiquez une commande: %1"}},
    {QT_REQUIRED,
     {"%1 è obbligatorio", "%1 is required", "%1 es obligatorio", "%1 est obligatoire"}},
    {QT_NOT_EXPECTED, {"non previsto: %1", "not expected: %1", "no previsto: %1", "inattendu: %1"}},
    {QT_NEEDS, {"%1 richiede %2", "%1 needs %2", "%1 requiere %2", "%1 nécessite %2"}},
    {QT_VALUE_WANTED,
     {"%1: indicare un valore (%2)", "%1: a value is wanted (%2)", "%1: indicar un valor (%2)",
      "%1: indiquez une valeur (%2)"}},
    {QT_HELP_HINT,
     {"(quenby --help elenca i comandi, quenby COMANDO --help le loro opzioni)",
      "(quenby --help tells the commands, quenby COMMAND --help their options)",
      "(quenby --help enumera los comandos, quenby COMANDO --help sus opciones)",
      "(quenby --help énumère les commandes, quenby COMMANDE --help leurs options)"}},

    {QT_HELP_ABOUT,
     {"Il compagno da campo degli strumenti di servizio Quenby: trova la porta di ogni "
      "dispositivo, registra e decodifica la traccia dei programmi, conserva i profili delle "
      "stazioni, emette lotti di carte.",
      "The field companion of the Quenby service tools: finds each device's port, records and "
      "decodes the programs' trace, keeps station profiles, issues card batches.",
      "El compañero de campo de las herramientas de servicio Quenby: encuentra el puerto de "
      "cada dispositivo, graba y descodifica la traza de los programas, guarda perfiles de "
      "estaciones, emite lotes de tarjetas.",
      "Le compagnon de terrain des outils de service Quenby: trouve le port de chaque "
      "dispositif, enregistre et décode la trace des programmes, garde les profils des bornes, "
      "émet des lots de cartes."}},
    {QT_HELP_FOOTER,
     {"Stato di uscita: 0 fatto; 1 non fatto (nessuna risposta, non contenuto, un lotto "
      "interrotto, una porta nominata che non c'è, una differenza trovata da diff); 2 rifiutato "
      "prima di inviare alcunché (la riga di comando, il nome di una porta, un file che manca o "
      "non è un file, un profilo, un lotto o il suo registro).\n"
      "File: un profilo di stazione è un \"key = value\" per riga (# inizia un commento), come "
      "lo scrive station read; un lotto è un CSV con l'intestazione code,accesses,expiry (o "
      "code;accesses;expiry); il registro è un CSV time,uid,code,accesses,expiry,outcome,replaced, "
      "due righe per scrittura: \"writing\" prima, poi \"written\", \"not written\" o \"may be "
      "written\".\n"
      "Lingua: --lang, altrimenti la Lang memorizzata dal programma del cui dispositivo si "
      "serve il comando (Windows), altrimenti LC_ALL, LC_MESSAGES o LANG (Linux), altrimenti "
      "l'inglese. Ciò che leggono file e script resta in inglese: profili, registri, --record, "
      "--json e l'uscita di decode.",
      "Exit status: 0 done; 1 not done (no answer, not held, a batch stopped, a port named that "
      "is not there, a difference found by diff); 2 refused before anything was sent (the "
      "command line, a port name, a file missing or no file, a profile, a batch or its "
      "audit).\n"
      "Files: a station profile is one \"key = value\" a line (# starts a comment), as station "
      "read writes it; a batch is a CSV with the header code,accesses,expiry (or "
      "code;accesses;expiry); the audit is a CSV time,uid,code,accesses,expiry,outcome,replaced, "
      "two lines a write: \"writing\" before it, then \"written\", \"not written\" or \"may be "
      "written\".\n"
      "Language: --lang, else the Lang stored by the program whose device the command uses "
      "(Windows), else LC_ALL, LC_MESSAGES or LANG (Linux), else English. What files and "
      "scripts read stays in English: profiles, audits, --record, --json and decode's output.",
      "Estado de salida: 0 hecho; 1 no hecho (ninguna respuesta, no contenido, un lote "
      "detenido, un puerto indicado que no existe, una diferencia encontrada por diff); 2 "
      "rechazado antes de enviar nada (la línea de comandos, el nombre de un puerto, un archivo "
      "que falta o no es un archivo, un perfil, un lote o su registro).\n"
      "Archivos: un perfil de estación es un \"key = value\" por línea (# empieza un "
      "comentario), como lo escribe station read; un lote es un CSV con el encabezado "
      "code,accesses,expiry (o code;accesses;expiry); el registro es un CSV "
      "time,uid,code,accesses,expiry,outcome,replaced, dos líneas por escritura: \"writing\" "
      "antes, "
      "luego \"written\", \"not written\" o \"may be written\".\n"
      "Idioma: --lang, si no el Lang guardado por el programa cuyo dispositivo usa el comando "
      "(Windows), si no LC_ALL, LC_MESSAGES o LANG (Linux), si no el inglés. Lo que leen "
      "archivos y scripts queda en inglés: perfiles, registros, --record, --json y la salida "
      "de decode.",
      "Code de sortie: 0 fait; 1 pas fait (aucune réponse, pas contenu, un lot arrêté, un port "
      "indiqué absent, une différence trouvée par diff); 2 refusé avant tout envoi (la ligne de "
      "commande, un nom de port, un fichier manquant ou qui n'est pas un fichier, un profil, un "
      "lot ou son journal).\n"
      "Fichiers: un profil de borne est un \"key = value\" par ligne (# commence un "
      "commentaire), comme station read l'écrit; un lot est un CSV avec l'en-tête "
      "code,accesses,expiry (ou code;accesses;expiry); le journal est un CSV "
      "time,uid,code,accesses,expiry,outcome,replaced, deux lignes par écriture: \"writing\" "
      "avant, "
      "puis \"written\", \"not written\" ou \"may be written\".\n"
      "Langue: --lang, sinon la Lang enregistrée par le programme dont la commande utilise le "
      "dispositif (Windows), sinon LC_ALL, LC_MESSAGES ou LANG (Linux), sinon l'anglais. Ce "
      "que lisent fichiers et scripts reste en anglais: profils, journaux, --record, --json et "
      "la sortie de decode."}},
    {QT_HELP_LANG,
     {"Lingua dei messaggi: it, en, es o fr", "Language of the messages: it, en, es or fr",
      "Idioma de los mensajes: it, en, es o fr", "Langue des messages: it, en, es ou fr"}},
    {QT_HELP_HELP,
     {"Mostra questo aiuto ed esce", "Print this help message and exit",
      "Muestra esta ayuda y sale", "Affiche cette aide et quitte"}},
    {QT_HELP_VERSION,
     {"Mostra la versione ed esce", "Print the version and exit", "Muestra la versión y sale",
      "Affiche la version et quitte"}},
    {QT_HELP_PORTS,
     {"Elenca le porte seriali (quelle indicate, o tutte)",
      "List the serial ports (those named, or all)",
      "Lista los puertos serie (los indicados, o todos)",
      "Liste les ports série (ceux indiqués, ou tous)"}},
    {QT_HELP_PORTS_PORT,
     {"Porte da elencare: COM7 o 7 su Windows, un percorso di dispositivo su Linux",
      "Ports to list: COM7 or 7 on Windows, a device path on Linux",
      "Puertos que listar: COM7 o 7 en Windows, una ruta de dispositivo en Linux",
      "Ports à lister: COM7 ou 7 sous Windows, un chemin de périphérique sous Linux"}},
    {QT_HELP_PROBE,
     {"Chiede a tutte le porte insieme se risponde un lettore di carte o una stazione",
      "Ask every port at once whether a card reader or a station answers",
      "Pregunta a todos los puertos a la vez si responde un lector de tarjetas o una estación",
      "Demande à tous les ports à la fois si un lecteur de cartes ou une borne répond"}},
    {QT_HELP_USE,
     {"Memorizza ogni porta trovata nelle impostazioni del programma che la usa",
      "Store each port found in the settings of the program using it",
      "Guarda cada puerto encontrado en los ajustes del programa que lo usa",
      "Enregistre chaque port trouvé dans les réglages du programme qui l'utilise"}},
    {QT_HELP_PORTS_JSON,
     {"Stampa le porte come un array JSON, per gli script",
      "Print the ports as one JSON array, for scripts",
      "Imprime los puertos como un array JSON, para scripts",
      "Affiche les ports en un tableau JSON, pour les scripts"}},
    {QT_HELP_LOG,
     {"Registra l'output di debug dei programmi (Windows)",
      "Record the programs' debug output (Windows)",
      "Graba la salida de depuración de los programas (Windows)",
      "Enregistre la sortie de débogage des programmes (Windows)"}},
    {QT_HELP_LOG_FILE,
     {"Registra in FILE (in coda); senza, sull'output standard",
      "Record into FILE (appended to); standard output without",
      "Graba en FILE (al final); sin él, en la salida estándar",
      "Enregistre dans FILE (à la suite); sans lui, sur la sortie standard"}},
    {QT_HELP_SECONDS,
     {"Si ferma dopo questi secondi (altrimenti con Ctrl+C)",
      "Stop after this many seconds (else at Ctrl+C)",
      "Se detiene tras estos segundos (si no, con Ctrl+C)",
      "S'arrête après ce nombre de secondes (sinon à Ctrl+C)"}},
    {QT_HELP_DECODE,
     {"Stampa a parole una traccia registrata", "Print a recorded trace in words",
      "Imprime en palabras una traza grabada", "Affiche en mots une trace enregistrée"}},
    {QT_HELP_DECODE_FILE,
     {"La traccia (senza, l'input standard)", "The trace (standard input without)",
      "La traza (sin ella, la entrada estándar)", "La trace (sans elle, l'entrée standard)"}},
    {QT_HELP_LAYOUT,
     {"Legge i blocchi delle carte con lo schema di tandor o quello classico",
      "Read card blocks as tandor's or the classic layout",
      "Lee los bloques de las tarjetas con el formato de tandor o el clásico",
      "Lit les blocs des cartes selon la disposition de tandor ou la classique"}},
    {QT_HELP_STATION,
     {"Profili delle stazioni: leggere, scrivere, confrontare",
      "Station profiles: read, write, compare", "Perfiles de estación: leer, escribir, comparar",
      "Profils des bornes: lire, écrire, comparer"}},
    {QT_HELP_STATION_READ,
     {"Legge la stazione in un profilo (FILE, o - per l'output standard)",
      "Read the station into a profile (FILE, or - for standard output)",
      "Lee la estación en un perfil (FILE, o - para la salida estándar)",
      "Lit la borne dans un profil (FILE, ou - pour la sortie standard)"}},
    {QT_HELP_STATION_WRITE,
     {"Controlla un profilo con le regole del modulo di configurazione, lo scrive, lo rilegge "
      "dalla stazione",
      "Check a profile by the setup form's rules, write it, ask the station back",
      "Comprueba un perfil con las reglas del formulario de configuración, lo escribe, lo "
      "vuelve a pedir a la estación",
      "Vérifie un profil selon les règles du formulaire de configuration, l'écrit, le redemande "
      "à la borne"}},
    {QT_HELP_STATION_DIFF,
     {"Elenca ciò che la stazione contiene di diverso da un profilo",
      "List what the station holds that differs from a profile",
      "Lista lo que la estación contiene distinto de un perfil",
      "Liste ce que la borne contient de différent d'un profil"}},
    {QT_HELP_STATION_CHECK,
     {"Controlla un profilo come lo controlla station write, senza stazione (una prova a vuoto)",
      "Check a profile as station write checks it, with no station (a dry run)",
      "Comprueba un perfil como lo comprueba station write, sin estación (un ensayo en vacío)",
      "Vérifie un profil comme station write le vérifie, sans borne (un essai à blanc)"}},
    {QT_HELP_STATION_PORT,
     {"La porta della stazione", "The station's port", "El puerto de la estación",
      "Le port de la borne"}},
    {QT_HELP_PROFILE, {"Il profilo", "The profile", "El perfil", "Le profil"}},
    {QT_HELP_DIFF_JSON,
     {"Stampa le differenze come un array JSON", "Print what differs as one JSON array",
      "Imprime las diferencias como un array JSON", "Affiche les différences en un tableau JSON"}},
    {QT_HELP_RECORD,
     {"Aggiunge una riga per la scrittura a questo CSV: ora, porta, profilo, se la stazione lo "
      "contiene, le chiavi diverse",
      "Add a line for the write to this CSV: time, port, profile, whether the station holds it, "
      "the keys that differ",
      "Añade una línea por la escritura a este CSV: hora, puerto, perfil, si la estación lo "
      "contiene, las claves distintas",
      "Ajoute une ligne pour l'écriture à ce CSV: heure, port, profil, si la borne le contient, "
      "les clés qui diffèrent"}},
    {QT_HELP_CARDS, {"Lotti di carte", "Card batches", "Lotes de tarjetas", "Lots de cartes"}},
    {QT_HELP_CARDS_ISSUE,
     {"Scrive una carta User per ogni riga di un CSV", "Write one User card for each row of a CSV",
      "Escribe una tarjeta User por cada fila de un CSV",
      "Écrit une carte User pour chaque ligne d'un CSV"}},
    {QT_HELP_CARDS_CHECK,
     {"Controlla un lotto (e il suo registro) come li controlla cards issue, senza lettore",
      "Check a batch (and its audit) as cards issue checks them, with no reader",
      "Comprueba un lote (y su registro) como los comprueba cards issue, sin lector",
      "Vérifie un lot (et son journal) comme cards issue les vérifie, sans lecteur"}},
    {QT_HELP_READER_PORT,
     {"La porta del lettore di carte", "The card reader's port", "El puerto del lector de tarjetas",
      "Le port du lecteur de cartes"}},
    {QT_HELP_BATCH,
     {"Il lotto: code,accesses,expiry", "The batch: code,accesses,expiry",
      "El lote: code,accesses,expiry", "Le lot: code,accesses,expiry"}},
    {QT_HELP_AUDIT,
     {"Registra ogni scrittura in questo CSV (di norma accanto al lotto: FILE.audit.csv)",
      "Record each write in this CSV (by default beside the batch: FILE.audit.csv)",
      "Registra cada escritura en este CSV (por defecto junto al lote: FILE.audit.csv)",
      "Enregistre chaque écriture dans ce CSV (par défaut à côté du lot: FILE.audit.csv)"}},
    {QT_HELP_RESUME,
     {"Prosegue il lotto che il registro contiene (salta le righe fatte)",
      "Go on with the batch its audit holds (skip the rows done)",
      "Continúa el lote que contiene el registro (omite las filas hechas)",
      "Poursuit le lot que le journal contient (saute les lignes faites)"}},
    {QT_HELP_BATCH_JSON,
     {"Stampa l'avanzamento come un oggetto JSON per riga",
      "Print the progress as one JSON object a line",
      "Imprime el progreso como un objeto JSON por línea",
      "Affiche la progression en un objet JSON par ligne"}},
    {QT_HELP_WAIT,
     {"Si ferma quando nessuna carta viene poggiata o sollevata per questi secondi",
      "Stop when no card is laid or lifted for this many seconds",
      "Se detiene cuando ninguna tarjeta se coloca ni se levanta durante estos segundos",
      "S'arrête quand aucune carte n'est posée ni retirée pendant ce nombre de secondes"}},
    {QT_HELP_CHECK_AUDIT,
     {"Il registro con cui il lotto proseguirebbe (di norma FILE.audit.csv)",
      "The audit the batch would go on with (by default FILE.audit.csv)",
      "El registro con el que seguiría el lote (por defecto FILE.audit.csv)",
      "Le journal avec lequel le lot continuerait (par défaut FILE.audit.csv)"}},
    {QT_HELP_CHECK_RESUME,
     {"Come cards issue --resume", "As cards issue --resume", "Como cards issue --resume",
      "Comme cards issue --resume"}},
    {QT_LABEL_USAGE, {"Uso", "Usage", "Uso", "Utilisation"}},
    {QT_LABEL_OPTIONS_WORD, {"OPZIONI", "OPTIONS", "OPCIONES", "OPTIONS"}},
    {QT_LABEL_COMMAND_WORD, {"COMANDO", "COMMAND", "COMANDO", "COMMANDE"}},
    {QT_LABEL_POSITIONALS, {"Argomenti", "Arguments", "Argumentos", "Arguments"}},
    {QT_LABEL_OPTIONS, {"Opzioni", "Options", "Opciones", "Options"}},
    {QT_LABEL_COMMANDS, {"Comandi", "Commands", "Comandos", "Commandes"}},
    {QT_LABEL_REQUIRED, {"OBBLIGATORIO", "REQUIRED", "OBLIGATORIO", "OBLIGATOIRE"}},
    {QT_LABEL_NEEDS, {"Richiede", "Needs", "Requiere", "Nécessite"}},
    {QT_LABEL_EXCLUDES, {"Esclude", "Excludes", "Excluye", "Exclut"}},

    {QT_CHECK_CABLE_AND_POWER,
     {"controllare il cavo, e che sia accesa", "check its cable, and that it is on",
      "verificar el cable, y que esté encendida", "vérifiez son câble, et qu'elle est allumée"}},
    {QT_LINE_DID_NOT_TAKE,
     {"la linea non ha accettato ciò che è stato inviato; controllare il cavo e l'adattatore",
      "the line did not take what was sent; check the cable and the adapter",
      "la línea no ha aceptado lo enviado; verificar el cable y el adaptador",
      "la ligne n'a pas accepté ce qui a été envoyé; vérifiez le câble et l'adaptateur"}},
    {QT_UNREAD_ANSWER,
     {"la stazione ha risposto %1, una risposta che lo strumento di configurazione non legge: il "
      "valore resta com'era",
      "the station answered %1, which is no answer the setup tool reads: it is left as it was",
      "la estación ha respondido %1, una respuesta que la herramienta de configuración no lee: "
      "el valor queda como estaba",
      "la borne a répondu %1, une réponse que l'outil de configuration ne lit pas: la valeur "
      "reste telle quelle"}},
    {QT_NOTHING_SENT,
     {"nulla è stato inviato", "nothing was sent", "no se ha enviado nada", "rien n'a été envoyé"}},
    {QT_NOT_READ_WHOLE,
     {"la configurazione della stazione non è stata letta per intero",
      "the station's configuration was not read whole",
      "la configuración de la estación no se ha leído entera",
      "la configuration de la borne n'a pas été lue en entier"}},
    {QT_PROFILE_WRITTEN,
     {"%1: profilo della stazione scritto in %2", "%1: the station's profile written to %2",
      "%1: perfil de la estación escrito en %2", "%1: profil de la borne écrit dans %2"}},
    {QT_COMPUTER_CLOCK,
     {"data e ora di questo computer", "this computer's date and time",
      "fecha y hora de este ordenador", "date et heure de cet ordinateur"}},
    {QT_WRITE_NOT_RECORDED,
     {"%1: la scrittura non è registrata (%2)", "%1: the write is not recorded (%2)",
      "%1: la escritura no se ha registrado (%2)", "%1: l'écriture n'est pas enregistrée (%2)"}},
    {QT_WRITTEN_AND_HELD,
     {"%1: %2 scritto; la stazione lo contiene", "%1: %2 written; the station holds it",
      "%1: %2 escrito; la estación lo contiene", "%1: %2 écrit; la borne le contient"}},
    {QT_PROFILE_PASSES,
     {"%1: rispetta le regole del modulo di configurazione; station write lo invierebbe",
      "%1: passes the setup form's rules; station write would send it",
      "%1: cumple las reglas del formulario de configuración; station write lo enviaría",
      "%1: respecte les règles du formulaire de configuration; station write l'enverrait"}},
    {QT_DIFFERENCE,
     {"%1: profilo %2, stazione %3", "%1: profile %2, station %3", "%1: perfil %2, estación %3",
      "%1: profil %2, borne %3"}},
    {QT_NOTHING, {"(nulla)", "(nothing)", "(nada)", "(rien)"}},
    {QT_STATION_HOLDS,
     {"%1: la stazione contiene %2", "%1: the station holds %2", "%1: la estación contiene %2",
      "%1: la borne contient %2"}},

    {QT_NOT_KEY_VALUE,
     {"non è \"chiave = valore\": %1", "not \"key = value\": %1", "no es \"clave = valor\": %1",
      "n'est pas \"clé = valeur\": %1"}},
    {QT_UNKNOWN_KEY,
     {"chiave sconosciuta \"%1\"", "unknown key \"%1\"", "clave desconocida \"%1\"",
      "clé inconnue \"%1\""}},
    {QT_GIVEN_TWICE,
     {"%1 indicata due volte (la prima alla riga %2)", "%1 given twice (first on line %2)",
      "%1 indicada dos veces (la primera en la línea %2)",
      "%1 donnée deux fois (la première à la ligne %2)"}},
    {QT_NO_VALUE, {"%1 senza valore", "%1 has no value", "%1 sin valor", "%1 sans valeur"}},
    {QT_STATION_CODE,
     {"%1: \"%2\" è il codice della stazione, che nessuna opzione contiene: indicare %3",
      "%1: \"%2\" is the station's code, which no option holds: give %3",
      "%1: \"%2\" es el código de la estación, que ninguna opción contiene: indicar %3",
      "%1: \"%2\" est le code de la borne, qu'aucune option ne contient: indiquez %3"}},
    {QT_IS_NOT,
     {"%1: \"%2\" non è %3", "%1: \"%2\" is not %3", "%1: \"%2\" no es %3",
      "%1: \"%2\" n'est pas %3"}},
    {QT_ONE_OF, {"uno tra %1", "one of %1", "uno de %1", "l'un de %1"}},
    {QT_ONE_OR_TWO, {"1 o 2", "1 or 2", "1 o 2", "1 ou 2"}},
    {QT_WHOLE_NUMBER,
     {"un numero intero", "a whole number", "un número entero", "un nombre entier"}},
    {QT_MISSING, {"%1 mancante", "%1 missing", "falta %1", "%1 manquante"}},
    {QT_MISSING_WITH_TWO,
     {"%1 mancante (necessaria con sockets = 2)", "%1 missing (needed with sockets = 2)",
      "falta %1 (necesaria con sockets = 2)", "%1 manquante (nécessaire avec sockets = 2)"}},

    {QT_CONTROL_CHARACTER,
     {"un carattere di controllo (0x%1) nel campo %2: la riga è rifiutata",
      "a control character (0x%1) in its %2: the row is refused",
      "un carácter de control (0x%1) en el campo %2: la fila se rechaza",
      "un caractère de contrôle (0x%1) dans le champ %2: la ligne est refusée"}},
    {QT_FORM_REFUSED,
     {"rifiutata dai controlli del modulo della carta", "refused by the card form's checks",
      "rechazada por las comprobaciones del formulario de la tarjeta",
      "refusée par les contrôles du formulaire de la carte"}},
    {QT_LEADING_ZEROS,
     {" (un foglio di calcolo toglie gli zeri iniziali: scrivere %1 con gli zeri, la cella "
      "formattata come testo)",
      " (a spreadsheet drops leading zeros: %1 is written with them, the cell formatted as "
      "text)",
      " (una hoja de cálculo quita los ceros iniciales: escribir %1 con ellos, la celda con "
      "formato de texto)",
      " (un tableur supprime les zéros de tête: écrivez %1 avec eux, la cellule au format "
      "texte)"}},
    {QT_HEADER_WANTED,
     {"la prima riga deve essere l'intestazione: code,accesses,expiry (o code;accesses;expiry)",
      "the first line must be the header: code,accesses,expiry (or code;accesses;expiry)",
      "la primera línea debe ser el encabezado: code,accesses,expiry (o code;accesses;expiry)",
      "la première ligne doit être l'en-tête: code,accesses,expiry (ou code;accesses;expiry)"}},
    {QT_FIELDS_WANTED,
     {"servono 3 campi (%1), trovati %2", "3 fields wanted (%1), %2 found",
      "se esperan 3 campos (%1), encontrados %2", "3 champs attendus (%1), %2 trouvés"}},
    {QT_CODE_TWICE,
     {"il codice carta %1 è già alla riga %2", "card code %1 is on line %2 already",
      "el código de tarjeta %1 ya está en la línea %2",
      "le code de carte %1 est déjà à la ligne %2"}},
    {QT_ONLY_HEADER,
     {"nessuna carta nel lotto: solo l'intestazione", "no card in the batch: only the header",
      "ninguna tarjeta en el lote: solo el encabezado",
      "aucune carte dans le lot: seulement l'en-tête"}},
    {QT_NO_AUDIT_LINE,
     {"la riga %1 non è una riga di registro (%2)", "line %1 is no audit line (%2)",
      "la línea %1 no es una línea de registro (%2)",
      "la ligne %1 n'est pas une ligne de journal (%2)"}},
    {QT_FILE_UNREADABLE,
     {"non si può leggere (%1)", "cannot be read (%1)", "no se puede leer (%1)",
      "ne peut pas être lu (%1)"}},
    {QT_HELD_OR_REFUSED,
     {"è bloccato o rifiutato", "it is held or refused", "está bloqueado o rechazado",
      "il est bloqué ou refusé"}},
    {QT_NO_FILE, {"non è un file", "is no file", "no es un archivo", "n'est pas un fichier"}},
    {QT_NOT_TO_ITS_END,
     {"non si può leggere fino in fondo", "cannot be read to its end",
      "no se puede leer hasta el final", "ne peut pas être lu jusqu'au bout"}},
    {QT_FILE_REFUSED,
     {"il file l'ha rifiutata", "the file refused it", "el archivo la ha rechazado",
      "le fichier l'a refusée"}},

    {QT_BATCH_REFUSED,
     {"il lotto è rifiutato; nessuna carta scritta", "the batch is refused; no card written",
      "el lote se rechaza; ninguna tarjeta escrita", "le lot est refusé; aucune carte écrite"}},
    {QT_RESUME_NEEDS_AUDIT,
     {"--resume richiede il registro del lotto (non --no-audit)",
      "--resume needs the batch's audit (not --no-audit)",
      "--resume necesita el registro del lote (no --no-audit)",
      "--resume nécessite le journal du lot (pas --no-audit)"}},
    {QT_AUDIT_HOLDS_ONE,
     {"%1 contiene già %2 carta di un lotto: --resume lo prosegue, oppure indicare un altro "
      "file di registro",
      "%1 holds %2 card of a batch already: --resume goes on with it, or give another audit "
      "file",
      "%1 ya contiene %2 tarjeta de un lote: --resume lo continúa, o indicar otro archivo de "
      "registro",
      "%1 contient déjà %2 carte d'un lot: --resume le poursuit, ou indiquez un autre fichier "
      "de journal"}},
    {QT_AUDIT_HOLDS,
     {"%1 contiene già %2 carte di un lotto: --resume lo prosegue, oppure indicare un altro "
      "file di registro",
      "%1 holds %2 cards of a batch already: --resume goes on with it, or give another audit "
      "file",
      "%1 ya contiene %2 tarjetas de un lote: --resume lo continúa, o indicar otro archivo de "
      "registro",
      "%1 contient déjà %2 cartes d'un lot: --resume le poursuit, ou indiquez un autre fichier "
      "de journal"}},
    {QT_CUT_NAMED,
     {"%1: la riga %2 è stata troncata (il lotto è stato interrotto durante la scrittura): la sua "
      "carta può contenere il suo codice e viene richiesta di nuovo",
      "%1: line %2 was cut short (the batch was cut off while it was written): its card may hold "
      "its "
      "code and is asked for again",
      "%1: la línea %2 quedó cortada (el lote se interrumpió mientras se escribía): su "
      "tarjeta puede contener su código y se pide de nuevo",
      "%1: la ligne %2 a été coupée (le lot a été interrompu pendant son écriture): sa carte peut "
      "contenir son code et est redemandée"}},
    {QT_CUT_UNNAMED,
     {"%1: la riga %2 è stata troncata (il lotto è stato interrotto durante la scrittura): non "
      "indica "
      "alcuna carta; nulla è stato scritto dopo",
      "%1: line %2 was cut short (the batch was cut off while it was written): it names no card; "
      "nothing was written after it",
      "%1: la línea %2 quedó cortada (el lote se interrumpió mientras se escribía): no "
      "indica ninguna tarjeta; no se escribió nada después",
      "%1: la ligne %2 a été coupée (le lot a été interrompu pendant son écriture): elle ne "
      "désigne "
      "aucune carte; rien n'a été écrit après elle"}},
    {QT_BATCH_PASSES_ONE,
     {"%1: %2 carta, ogni riga rispetta i controlli del modulo della carta",
      "%1: %2 card, every row passes the card form's checks",
      "%1: %2 tarjeta, cada fila cumple las comprobaciones del formulario de la tarjeta",
      "%1: %2 carte, chaque ligne passe les contrôles du formulaire de la carte"}},
    {QT_BATCH_PASSES,
     {"%1: %2 carte, ogni riga rispetta i controlli del modulo della carta",
      "%1: %2 cards, every row passes the card form's checks",
      "%1: %2 tarjetas, cada fila cumple las comprobaciones del formulario de la tarjeta",
      "%1: %2 cartes, chaque ligne passe les contrôles du formulaire de la carte"}},
    {QT_BATCH_START_ONE,
     {"%1: %2 carta da %3", "%1: %2 card from %3", "%1: %2 tarjeta de %3", "%1: %2 carte de %3"}},
    {QT_BATCH_START,
     {"%1: %2 carte da %3", "%1: %2 cards from %3", "%1: %2 tarjetas de %3",
      "%1: %2 cartes de %3"}},
    {QT_READER_SILENT,
     {"il lettore non risponde: controllare il cavo (in attesa)",
      "the reader does not answer: check its cable (waiting for it)",
      "el lector no responde: verificar el cable (esperándolo)",
      "le lecteur ne répond pas: vérifiez son câble (en attente)"}},
    {QT_AUDIT_FAILED,
     {"il registro non si può scrivere (%1); il lotto si ferma",
      "the audit cannot be written (%1); the batch stops",
      "el registro no se puede escribir (%1); el lote se detiene",
      "le journal ne peut pas être écrit (%1); le lot s'arrête"}},
    {QT_AUDIT_FAILED_NOT_WRITTEN,
     {"il registro non si può scrivere (%1): la carta %2 non è stata scritta; il lotto si ferma",
      "the audit cannot be written (%1): card %2 was not written; the batch stops",
      "el registro no se puede escribir (%1): la tarjeta %2 no se ha escrito; el lote se "
      "detiene",
      "le journal ne peut pas être écrit (%1): la carte %2 n'a pas été écrite; le lot "
      "s'arrête"}},
    {QT_AUDIT_FAILED_HOLDS,
     {"il registro non si può scrivere (%1): la carta %2 contiene il codice %3 e non è "
      "registrata: annotarla; il lotto si ferma",
      "the audit cannot be written (%1): card %2 holds code %3 and is not recorded: note it; "
      "the batch stops",
      "el registro no se puede escribir (%1): la tarjeta %2 contiene el código %3 y no está "
      "registrada: anotarla; el lote se detiene",
      "le journal ne peut pas être écrit (%1): la carte %2 contient le code %3 et n'est pas "
      "enregistrée: notez-la; le lot s'arrête"}},
    {QT_AUDIT_FAILED_MAY_HOLD,
     {"il registro non si può scrivere (%1): la carta %2 può contenere il codice %3: mettere "
      "da parte la carta; il lotto si ferma",
      "the audit cannot be written (%1): card %2 may hold code %3: set the card aside; the "
      "batch stops",
      "el registro no se puede escribir (%1): la tarjeta %2 puede contener el código %3: "
      "apartar la tarjeta; el lote se detiene",
      "le journal ne peut pas être écrit (%1): la carte %2 peut contenir le code %3: mettez la "
      "carte de côté; le lot s'arrête"}},
    {QT_NOT_THAT_CARD,
     {"la carta %1 non è la carta %2: sollevarla, e poggiare la carta %2 (può contenere il "
      "codice %3)",
      "card %1 is not card %2: lift it, and lay card %2 (it may hold code %3)",
      "la tarjeta %1 no es la tarjeta %2: levantarla, y colocar la tarjeta %2 (puede contener "
      "el código %3)",
      "la carte %1 n'est pas la carte %2: retirez-la, et posez la carte %2 (elle peut contenir "
      "le code %3)"}},
    {QT_WRITTEN_ALREADY,
     {"carta %1 rifiutata: già scritta in questo lotto (codice %2); lasciata com'è",
      "card %1 refused: written in this batch already (code %2); left as it is",
      "tarjeta %1 rechazada: ya escrita en este lote (código %2); se deja como está",
      "carte %1 refusée: déjà écrite dans ce lot (code %2); laissée telle quelle"}},
    {QT_BLOCK_UNREADABLE,
     {"carta %1: non è stato possibile leggere il suo blocco 4; sollevarla, e poggiarla di "
      "nuovo",
      "card %1: its block 4 could not be read; lift it, and lay it again",
      "tarjeta %1: no se ha podido leer su bloque 4; levantarla, y colocarla de nuevo",
      "carte %1: son bloc 4 n'a pas pu être lu; retirez-la, et posez-la de nouveau"}},
    {QT_DOES_NOT_HOLD,
     {"la carta %1 non contiene il codice %2: non è stata scritta",
      "card %1 does not hold code %2: it was not written",
      "la tarjeta %1 no contiene el código %2: no se ha escrito",
      "la carte %1 ne contient pas le code %2: elle n'a pas été écrite"}},
    {QT_CARD_REFUSED,
     {"carta %1 rifiutata: %2; lasciata com'è", "card %1 refused: %2; left as it is",
      "tarjeta %1 rechazada: %2; se deja como está", "carte %1 refusée: %2; laissée telle quelle"}},
    {QT_LAY_CARD,
     {"%1: poggiare una carta vuota o User sul lettore (codice %2)",
      "%1: lay a blank or User card on the reader (code %2)",
      "%1: colocar una tarjeta vacía o User en el lector (código %2)",
      "%1: posez une carte vierge ou User sur le lecteur (code %2)"}},
    {QT_LAY_AGAIN,
     {"%1: la carta %2 può contenere il codice %3: poggiare di nuovo la carta %2",
      "%1: card %2 may hold code %3: lay card %2 again",
      "%1: la tarjeta %2 puede contener el código %3: colocar de nuevo la tarjeta %2",
      "%1: la carte %2 peut contenir le code %3: posez de nouveau la carte %2"}},
    {QT_POSITION, {"carta %1 di %2", "card %1 of %2", "tarjeta %1 de %2", "carte %1 sur %2"}},
    {QT_ROW_WRITTEN,
     {"%1 scritta: UID %2, codice %3", "%1 written: UID %2, code %3",
      "%1 escrita: UID %2, código %3", "%1 écrite: UID %2, code %3"}},
    {QT_MAY_BE_WRITTEN,
     {"la carta %1 potrebbe essere scritta: poggiare di nuovo la stessa carta (sollevarla "
      "prima)",
      "card %1 may be written: lay the same card again (lift it first)",
      "la tarjeta %1 puede estar escrita: colocar de nuevo la misma tarjeta (levantarla antes)",
      "la carte %1 est peut-être écrite: posez de nouveau la même carte (retirez-la d'abord)"}},
    {QT_NOT_WRITTEN,
     {"carta %1 non scritta", "card %1 not written", "tarjeta %1 no escrita",
      "carte %1 non écrite"}},
    {QT_LIFT_AND_LAY,
     {"sollevarla, e poggiare una carta vuota o User", "lift it, and lay a blank or User card",
      "levantarla, y colocar una tarjeta vacía o User",
      "retirez-la, et posez une carte vierge ou User"}},
    {QT_AUDIT_AT_LINE,
     {"registro, riga %1", "audit line %1", "registro, línea %1", "journal, ligne %1"}},
    {QT_AUDIT_WORD, {"registro", "audit", "registro", "journal"}},
    {QT_EARLIER_FIRST,
     {"%1: la carta %2 può contenere il codice %3: viene richiesta per prima",
      "%1: card %2 may hold code %3: it is asked for first",
      "%1: la tarjeta %2 puede contener el código %3: se pide primero",
      "%1: la carte %2 peut contenir le code %3: elle est demandée en premier"}},
    {QT_EARLIER_ASIDE,
     {"%1: la carta %2 può contenere il codice %3, che questo lotto non contiene: lasciata "
      "com'è",
      "%1: card %2 may hold code %3, which this batch does not hold: left as it is",
      "%1: la tarjeta %2 puede contener el código %3, que este lote no contiene: se deja como "
      "está",
      "%1: la carte %2 peut contenir le code %3, que ce lot ne contient pas: laissée telle "
      "quelle"}},
    {QT_NO_AUDIT,
     {"nessun registro: nulla registrerà quale carta contiene quale codice",
      "no audit: nothing will record which card holds which code",
      "sin registro: nada registrará qué tarjeta contiene qué código",
      "pas de journal: rien n'enregistrera quelle carte contient quel code"}},
    {QT_CARD_LIES,
     {"una carta è sul lettore: sollevarla prima (una carta viene presa solo se poggiata dopo "
      "la sua richiesta)",
      "a card lies on the reader: lift it first (a card is taken only when it is laid after "
      "its prompt)",
      "hay una tarjeta en el lector: levantarla primero (una tarjeta solo se toma si se coloca "
      "después de su aviso)",
      "une carte est sur le lecteur: retirez-la d'abord (une carte n'est prise que si elle est "
      "posée après son invite)"}},
    {QT_LIFT_CARD,
     {"sollevare la carta", "lift the card", "levantar la tarjeta", "retirez la carte"}},
    {QT_LIFT_LAST_CARD,
     {"sollevare l'ultima carta", "lift the last card", "levantar la última tarjeta",
      "retirez la dernière carte"}},
    {QT_BATCH_DONE,
     {"lotto completato: %1 di %2 carte scritte", "batch done: %1 of %2 cards written",
      "lote terminado: %1 de %2 tarjetas escritas", "lot terminé: %1 sur %2 cartes écrites"}},
    {QT_BATCH_STOPPED,
     {"lotto interrotto: %1 di %2 carte scritte; --resume lo prosegue",
      "batch stopped: %1 of %2 cards written; --resume goes on with it",
      "lote detenido: %1 de %2 tarjetas escritas; --resume lo continúa",
      "lot arrêté: %1 sur %2 cartes écrites; --resume le poursuit"}},

    {QT_LOG_BUSY,
     {"un altro programma registra già l'output di debug (un visualizzatore di output di "
      "debug)",
      "another program records the debug output already (a debug-output viewer)",
      "otro programa ya graba la salida de depuración (un visor de salida de depuración)",
      "un autre programme enregistre déjà la sortie de débogage (un visualiseur de sortie de "
      "débogage)"}},
    {QT_LOG_CHANNEL,
     {"impossibile creare il canale dell'output di debug (%1)",
      "the debug output channel could not be made (%1)",
      "no se ha podido crear el canal de la salida de depuración (%1)",
      "le canal de la sortie de débogage n'a pas pu être créé (%1)"}},
    {QT_LOG_RECORDING,
     {"registrazione dell'output di debug dei programmi; Ctrl+C termina",
      "recording the programs' debug output; Ctrl+C ends",
      "grabando la salida de depuración de los programas; Ctrl+C termina",
      "enregistrement de la sortie de débogage des programmes; Ctrl+C termine"}},
    {QT_LOG_RECORDING_INTO,
     {"registrazione dell'output di debug dei programmi in %1; Ctrl+C termina",
      "recording the programs' debug output into %1; Ctrl+C ends",
      "grabando la salida de depuración de los programas en %1; Ctrl+C termina",
      "enregistrement de la sortie de débogage des programmes dans %1; Ctrl+C termine"}},
    {QT_LOG_NOT_WRITTEN,
     {"impossibile scrivere la registrazione", "the record could not be written",
      "no se ha podido escribir la grabación", "l'enregistrement n'a pas pu être écrit"}},
    {QT_LOG_WINDOWS_ONLY,
     {"l'output di debug dei programmi esiste solo su Windows; eseguire lì quenby.exe log (o "
      "sotto Wine accanto ai programmi)",
      "the programs' debug output exists only on Windows; run quenby.exe log there (or under "
      "Wine beside them)",
      "la salida de depuración de los programas solo existe en Windows; ejecutar allí "
      "quenby.exe log (o en Wine junto a los programas)",
      "la sortie de débogage des programmes n'existe que sous Windows; lancez-y quenby.exe log "
      "(ou sous Wine à côté des programmes)"}},

    {QT_NOTHING_TO_RESUME,
     {"nulla da proseguire in %1: il registro non c'è o è vuoto; senza --resume il lotto "
      "comincia da capo",
      "nothing to resume in %1: the audit is not there or is empty; without --resume the batch "
      "starts anew",
      "nada que continuar en %1: el registro no existe o está vacío; sin --resume el lote "
      "empieza de nuevo",
      "rien à reprendre dans %1: le journal n'existe pas ou est vide; sans --resume le lot "
      "recommence"}},
    {QT_AUDIT_IN_USE,
     {"il registro %1 è in uso da un altro lotto", "the audit %1 is in use by another batch",
      "el registro %1 está en uso por otro lote", "le journal %1 est utilisé par un autre lot"}},
    {QT_HELD_ELSEWHERE,
     {"un altro programma lo tiene", "another program holds it", "otro programa lo retiene",
      "un autre programme le retient"}},
    {QT_HOLDS_USER_CODE,
     {"la carta %1 contiene il codice %2 (%3): lasciata com'è (--reissue scrive sulle carte "
      "User)",
      "card %1 holds code %2 (%3): left as it is (--reissue writes over User cards)",
      "la tarjeta %1 contiene el código %2 (%3): se deja como está (--reissue escribe sobre las "
      "tarjetas User)",
      "la carte %1 contient le code %2 (%3): laissée telle quelle (--reissue écrit sur les "
      "cartes User)"}},
    {QT_REISSUING,
     {"la carta %1 contiene il codice %2 (%3): viene sovrascritta, come chiede --reissue",
      "card %1 holds code %2 (%3): written over, as --reissue asks",
      "la tarjeta %1 contiene el código %2 (%3): se sobrescribe, como pide --reissue",
      "la carte %1 contient le code %2 (%3): elle est écrasée, comme le demande --reissue"}},
    {QT_ACCESSES_COUNT, {"%1 accessi", "%1 accesses", "%1 accesos", "%1 accès"}},
    {QT_NO_ACCESS_LIMIT,
     {"accessi illimitati", "no access limit", "accesos ilimitados", "accès illimités"}},
    {QT_EXPIRES, {"scade il %1", "expires %1", "vence el %1", "expire le %1"}},
    {QT_NO_EXPIRY, {"nessuna scadenza", "no expiry", "sin vencimiento", "sans expiration"}},
    {QT_ROW_DIFFERS,
     {"il codice %1 è nel registro alla riga %2 con accessi \"%3\" e scadenza \"%4\": questa "
      "riga è diversa (correggerla, oppure indicare un altro registro)",
      "code %1 is in the audit at line %2 with accesses \"%3\" and expiry \"%4\": this row "
      "differs (correct it, or give another audit)",
      "el código %1 está en el registro en la línea %2 con accesos \"%3\" y vencimiento "
      "\"%4\": esta fila es distinta (corregirla, o indicar otro registro)",
      "le code %1 est dans le journal à la ligne %2 avec accès \"%3\" et expiration \"%4\": "
      "cette ligne est différente (corrigez-la, ou indiquez un autre journal)"}},
    {QT_RESUME_PLAN,
     {"ripresa: %1 di %2 righe fatte, %3 restanti", "resume: %1 of %2 rows done, %3 left",
      "continuación: %1 de %2 filas hechas, %3 pendientes",
      "reprise: %1 sur %2 lignes faites, %3 restantes"}},
    {QT_DONE_ALREADY_COUNT,
     {"%1 di %2 righe già fatte (il registro le contiene)",
      "%1 of %2 rows done already (the audit holds them)",
      "%1 de %2 filas ya hechas (el registro las contiene)",
      "%1 sur %2 lignes déjà faites (le journal les contient)"}},
    {QT_KEY_REFUSED,
     {"la carta %1 non è una carta che questi strumenti possono scrivere (la sua chiave non è "
      "quella di fabbrica): lasciata com'è",
      "card %1 is not a card these tools can write (its key is not the factory key): left as it "
      "is",
      "la tarjeta %1 no es una tarjeta que estas herramientas puedan escribir (su clave no es la "
      "de fábrica): se deja como está",
      "la carte %1 n'est pas une carte que ces outils peuvent écrire (sa clé n'est pas celle "
      "d'usine): laissée telle quelle"}},
    {QT_LIFTED_BEFORE_CHECK,
     {"la carta %1 è stata sollevata prima che si potesse controllarla: poggiarla di nuovo",
      "card %1 was lifted before it could be checked: lay it again",
      "la tarjeta %1 se levantó antes de poder comprobarla: colocarla de nuevo",
      "la carte %1 a été retirée avant d'avoir pu être vérifiée: posez-la de nouveau"}},
    {QT_WAIT_GIVEN_UP,
     {"nessuna carta poggiata o sollevata per %1 secondi",
      "no card was laid or lifted for %1 seconds",
      "ninguna tarjeta colocada ni levantada durante %1 segundos",
      "aucune carte posée ni retirée pendant %1 secondes"}},
    {QT_OPENING_READER,
     {"%1: apertura del lettore", "%1: opening the reader", "%1: abriendo el lector",
      "%1: ouverture du lecteur"}},
    {QT_READER_BACK,
     {"il lettore risponde di nuovo", "the reader answers again", "el lector responde de nuevo",
      "le lecteur répond de nouveau"}},
    {QT_AUDIT_GONE,
     {"il registro %1 è stato cancellato o spostato durante il lotto: il lotto si ferma",
      "the audit %1 was deleted or moved while the batch ran: the batch stops",
      "el registro %1 se borró o se movió durante el lote: el lote se detiene",
      "le journal %1 a été supprimé ou déplacé pendant le lot: le lot s'arrête"}},
    {QT_STOPPING_AFTER_CARD,
     {"arresto dopo la carta in corso", "stopping after the card in progress",
      "deteniendo tras la tarjeta en curso", "arrêt après la carte en cours"}},
    {QT_STOPPING_AFTER_WRITE,
     {"arresto dopo la scrittura in corso", "stopping after the write in progress",
      "deteniendo tras la escritura en curso", "arrêt après l'écriture en cours"}},
    {QT_EXTRA_FIELDS,
     {"servono 3 campi (%1), trovati %2; quelli in più: %3",
      "3 fields wanted (%1), %2 found; the extra ones: %3",
      "se esperan 3 campos (%1), encontrados %2; los de más: %3",
      "3 champs attendus (%1), %2 trouvés; ceux en trop: %3"}},
    {QT_EXCLUDES,
     {"%1 non può andare con %2", "%1 cannot go with %2", "%1 no puede ir con %2",
      "%1 ne peut pas aller avec %2"}},
    {QT_NOT_A_STATION,
     {"%1: questo dispositivo non risponde come una stazione; nulla è stato inviato",
      "%1: this device does not answer as a station; nothing was sent",
      "%1: este dispositivo no responde como una estación; no se ha enviado nada",
      "%1: cet appareil ne répond pas comme une borne; rien n'a été envoyé"}},
    {QT_SENT_NOT_CHECKED,
     {"%1: il profilo è stato inviato e non si è potuto controllarlo: la stazione non ha "
      "risposto alla rilettura (station diff mostra cosa contiene)",
      "%1: the profile was sent and could not be checked: the station did not answer when "
      "asked back (station diff shows what it holds)",
      "%1: el perfil se ha enviado y no se ha podido comprobar: la estación no ha respondido "
      "al releerla (station diff muestra lo que contiene)",
      "%1: le profil a été envoyé et n'a pas pu être vérifié: la borne n'a pas répondu à la "
      "relecture (station diff montre ce qu'elle contient)"}},
    {QT_STOPPED_NOTHING_SENT,
     {"interrotto; nulla è stato inviato", "stopped; nothing was sent",
      "detenido; no se ha enviado nada", "arrêté; rien n'a été envoyé"}},
    {QT_NOT_A_RECORD,
     {"%1 non è una registrazione di scritture di stazione (la sua prima riga non è %2)",
      "%1 is no record of station writes (its first line is not %2)",
      "%1 no es un registro de escrituras de estación (su primera línea no es %2)",
      "%1 n'est pas un enregistrement d'écritures de borne (sa première ligne n'est pas %2)"}},
    {QT_RECORD_IS_PROFILE,
     {"%1 è il profilo stesso: la registrazione va in un altro file",
      "%1 is the profile itself: a record goes into another file",
      "%1 es el propio perfil: el registro va en otro archivo",
      "%1 est le profil lui-même: l'enregistrement va dans un autre fichier"}},
    {QT_IS_FOLDER,
     {"%1 è una cartella: serve un file", "%1 is a folder: a file is wanted",
      "%1 es una carpeta: se espera un archivo", "%1 est un dossier: un fichier est attendu"}},
    {QT_HELP_NO_AUDIT,
     {"Non tiene alcun registro", "Keep no audit", "No lleva registro", "Ne tient aucun journal"}},
    {QT_HELP_REISSUE,
     {"Scrive anche sulle carte User (il codice che ciascuna conteneva è registrato)",
      "Write over User cards too (the code each held is recorded)",
      "Escribe también sobre las tarjetas User (se registra el código que tenía cada una)",
      "Écrit aussi sur les cartes User (le code que chacune contenait est enregistré)"}},
    {QT_LAY_BLANK_CARD,
     {"%1: poggiare una carta vuota sul lettore (codice %2)",
      "%1: lay a blank card on the reader (code %2)",
      "%1: colocar una tarjeta vacía en el lector (código %2)",
      "%1: posez une carte vierge sur le lecteur (code %2)"}},
    {QT_LIFT_AND_LAY_BLANK,
     {"sollevarla, e poggiare una carta vuota", "lift it, and lay a blank card",
      "levantarla, y colocar una tarjeta vacía", "retirez-la, et posez une carte vierge"}},
};
// Counts rows, not distinct ids. A table whose length differs from QT_COUNT fails to compile. A
// row given twice while another is left out would still pass, and the left-out id would then come
// back from qtext_raw as an empty text.
static_assert(sizeof k_rows / sizeof k_rows[0] == QT_COUNT, "one row a text");

// %1 to %9 replaced by the parts, in one pass: a part that holds "%2" is
// not read again.
std::string filled(const char* text, std::initializer_list<std::string> parts) {
    // Built one byte at a time; text is walked to its terminating NUL, so it must be a
    // NUL-terminated string, as each table entry is.
    std::string out;
    // Multibyte UTF-8 letters such as "è" or "é" pass through byte by byte unchanged, since none
    // of their bytes is '%'.
    for (const char* p = text; *p; ++p) {
        // p[1] is read only once p[0] is '%', and then it exists, at worst as the NUL, so a '%' at
        // the very end is no mark. "%0", "%%" and "%a" are no marks either, and are copied as they
        // stand.
        const bool mark = p[0] == '%' && p[1] >= '1' && p[1] <= '9';
        // Zero-based part index: "%3" gives n = 2, the third part. The value is 0 when there is no
        // mark, but it is then never used.
        const std::size_t n = mark ? static_cast<std::size_t>(p[1] - '1') : 0;
        // A mark whose part was not given stays in the output as written. Filling "%1: %2" with
        // the single part "COM7" gives "COM7: %2": the '%' and the '2' are copied on two turns of
        // the loop.
        if (mark && n < parts.size()) {
            // The part goes in verbatim, and p then moves past the mark. A part such as "50%1" put
            // into "%1 done" gives "50%1 done", its "%1" never expanded.
            out += *(parts.begin() + n);
            // Steps onto the digit so that the loop's own increment moves past it; without this
            // the digit would be copied after the part.
            ++p;
        } else {
            // Any other byte is copied, including a lone '%' and the '%' of a mark that has no
            // part.
            out += *p;
        }
    }
    // An empty text gives an empty string whatever the parts; parts beyond the highest mark used
    // are ignored.
    return out;
}
} // namespace

// Returns a pointer into the table, whose rows are string literals in a static array, so it stays
// valid for the program's whole run and is not to be freed.
const char* qtext_raw(companion_text row, int lang) {
    // A negative or too-large language number, such as -1 from language_of_code on an unknown
    // code, reads the LANGUAGE_ENGLISH column rather than indexing outside text.
    if (lang < 0 || lang >= LANGUAGE_COUNT)
        lang = LANGUAGE_ENGLISH;
    // A linear search over every row on each call; the cost grows with the table, and a row's
    // position in it does not matter.
    for (const text_row& r : k_rows)
        if (r.id == row)
            return r.text[lang];
    // Reached when no row holds the id, for instance QT_COUNT itself or an integer cast outside
    // the enum; filled then turns the empty text into an empty string.
    return "";
}

// Looks the row up, then fills it in one pass. The calls in port_open_words show parts may be left
// out; the texts they name hold no mark, so nothing stays unfilled.
std::string qtext_in(int lang, companion_text row, std::initializer_list<std::string> parts) {
    return filled(qtext_raw(row, lang), parts);
}

// Reads lang_get on each call, so the language is the one in effect when the text is built, not
// when the string is later shown.
std::string qtext(companion_text row, std::initializer_list<std::string> parts) {
    return qtext_in(lang_get(), row, parts);
}

// Words a failed open in the given language rather than lang_get's. Example: SERIAL_IN_USE with
// lang 3, "fr", gives "utilisé par un autre programme".
std::string port_open_words(serial_open_result result, int lang) {
    // Four results have texts of their own; the return after the switch covers SERIAL_OPENED,
    // SERIAL_OPEN_FAILED and any value that no case names.
    switch (result) {
    case SERIAL_NOT_PRESENT:
        // Example: in English this reads "not present".
        return qtext_in(lang, QT_OPEN_NOT_PRESENT);
    case SERIAL_IN_USE:
        return qtext_in(lang, QT_OPEN_IN_USE);
    case SERIAL_ACCESS_DENIED:
        // Example: in English this reads "access denied (or in use by another program)".
        return qtext_in(lang, QT_OPEN_DENIED);
    case SERIAL_SETTINGS_REFUSED:
        return qtext_in(lang, QT_OPEN_SETTINGS);
    // SERIAL_OPENED shares the general words of SERIAL_OPEN_FAILED; the table holds no text for a
    // successful open.
    case SERIAL_OPENED:
    case SERIAL_OPEN_FAILED:
        break;
    }
    // Example: SERIAL_OPEN_FAILED with lang 0, "it", gives "apertura non riuscita"; with lang -1
    // it falls back to English, "could not be opened".
    return qtext_in(lang, QT_OPEN_FAILED);
}
