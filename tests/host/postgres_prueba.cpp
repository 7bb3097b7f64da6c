// What is PostgreSQL's alone: a server that goes away, locks, whose database it is, passwords, encryption.
#include <atomic>
#include <barrier>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/standalone/postgres_errores.h"
#include "host/standalone/revision.h"
#include "host/standalone/version.h"
#include "tests/comun/puente.h"
#include "tests/host/base_prueba.h"

namespace {

using namespace com::error;
using pruebas::EnPostgres;
using pruebas::ErrorDe;
using pruebas::Puente;
using pruebas::Uno;

bool Dice(const com::Error& e, const std::string& texto) { return e.Descripcion().find(texto) != std::string::npos; }

class PostgresPrueba : public pruebas::BasePrueba {
 protected:
  PostgresPrueba() { ruta = pruebas::NuevaBasePostgres(); }
  ~PostgresPrueba() override { pruebas::QuitaBasePostgres(ruta); }

  static void Moneda(autonomo::Conexion& c, const std::string& clave) {
    c.Execute("INSERT INTO Moneda (Mn_Cve_Moneda) VALUES ('" + clave + "')");
  }
  // The server ends the sessions of the programs.
  void Desconecta() {
    EnPostgres(ruta,
               "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
               "WHERE application_name = 'reservas' AND datname = current_database()");
    while (EnPostgres(ruta,
                      "SELECT COUNT(*) FROM pg_stat_activity "
                      "WHERE application_name = 'reservas' AND datname = current_database()") != "0") {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // for the news to cross a bridge
  }
  std::string Monedas() { return EnPostgres(ruta, "SELECT string_agg(Mn_Cve_Moneda, ',' ORDER BY 1) FROM Moneda"); }
  std::shared_ptr<autonomo::Conexion> AbreCon(const std::string& direccion,
                                              std::function<std::optional<std::string>(const std::string&)> pide = {}) {
    autonomo::OpcionesConexion opciones;
    opciones.conexion = direccion;
    opciones.pideContrasena = std::move(pide);
    return autonomo::AbreConexion(opciones, reloj);
  }
  // The address with another user or server.
  std::string Con(const std::string& quien) const { return "postgresql://" + quien + ruta.substr(ruta.find('/', 13)); }
};

// --- a server that goes away

class CorteDePostgres : public PostgresPrueba {
 protected:
  Puente puente{ruta};
  std::shared_ptr<autonomo::Conexion> c = Abre(puente.direccion(), 800);
};

// Between two statements nobody notices, in a transaction nothing of it stays, and the next one goes on.
TEST_F(CorteDePostgres, FueraDeUnaTransaccionSeVuelveAConectar) {
  Moneda(*c, "a");
  Desconecta();
  Moneda(*c, "b");
  Desconecta();
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM Moneda"), "2");
  // Lost on its way: a question is asked again, a write is not, since it may have been done.
  puente.Corta("", Puente::Lado::Cliente);
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM Moneda"), "2");
  puente.Corta("", Puente::Lado::Cliente);
  const auto e = ErrorDe([&] { Moneda(*c, "c"); });
  EXPECT_TRUE(e.Numero() == kBaseDatos && Dice(e, "no se sabe si se hizo")) << e.Descripcion();
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM Moneda"), "3");
}

TEST_F(CorteDePostgres, DentroDeUnaTransaccionNoSeSigueComoSiNada) {
  Moneda(*c, "a");
  c->BeginTrans();
  Moneda(*c, "b");
  puente.Corta("", Puente::Lado::Servidor);
  for (int vez = 0; vez < 2; ++vez) {
    const auto e = ErrorDe([&] { Moneda(*c, "c"); });
    EXPECT_TRUE(e.Numero() == kBaseDatos && Dice(e, "No se guardó nada")) << e.Descripcion();
  }
  EXPECT_EQ(ErrorDe([&] { c->CommitTrans(); }).Numero(), kBaseDatos);
  c->RollbackTrans();
  EXPECT_EQ(Monedas(), "a");
  // Its first statement has nothing behind it that could be lost.
  c->BeginTrans();
  puente.Corta("BEGIN", Puente::Lado::Cliente);
  Moneda(*c, "d");
  c->CommitTrans();
  EXPECT_EQ(Monedas(), "a,d");
}

// The clerk is told the truth about a commit that nobody answered.
TEST_F(CorteDePostgres, SeAveriguaSiQuedoGuardado) {
  const auto guarda = [&](const std::string& clave, Puente::Lado lado) {
    c->BeginTrans();
    Moneda(*c, clave);
    puente.Corta("COMMIT", lado);
    auto e = ErrorDe([&] { c->CommitTrans(); });
    if (e.Numero() != 0) c->RollbackTrans();
    return e;
  };
  EXPECT_EQ(guarda("a", Puente::Lado::Cliente).Numero(), 0);
  EXPECT_EQ(Monedas(), "a");
  EXPECT_TRUE(Dice(guarda("b", Puente::Lado::Servidor), "No se guardó nada"));
  EXPECT_EQ(Monedas(), "a");
  // Also when the translator had no part in what it wrote.
  c->BeginTrans();
  c->Directa("INSERT INTO Moneda (Mn_Cve_Moneda) SELECT 'z' FROM generate_series(1, 1)");
  puente.Corta("COMMIT", Puente::Lado::Servidor);
  EXPECT_TRUE(Dice(ErrorDe([&] { c->CommitTrans(); }), "No se guardó nada"));
  c->RollbackTrans();
  // The server stays away: whether it was stored is told when it is back, before anything is stored twice.
  c->BeginTrans();
  Moneda(*c, "c");
  puente.Corta("COMMIT", Puente::Lado::Cliente);
  puente.Abre(false);
  EXPECT_TRUE(Dice(ErrorDe([&] { c->CommitTrans(); }), "todavía no se sabe si quedó guardado"));
  c->RollbackTrans();
  EXPECT_TRUE(Dice(ErrorDe([&] { Moneda(*c, "d"); }), "No se pudo conectar"));
  puente.Abre(true);
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM Moneda"), "2");
  EXPECT_TRUE(Dice(ErrorDe([&] { Moneda(*c, "d"); }), "sí quedó guardado"));
  Moneda(*c, "d");
  EXPECT_EQ(Monedas(), "a,c,d");
}

// --- locks

class ChoquesDePostgres : public PostgresPrueba {
 protected:
  ChoquesDePostgres() { c->Execute("INSERT INTO Parametro (Pm_Clave, Pm_Valor) VALUES ('HT_OVER_BOOKING','0')"); }
  static void Vende(autonomo::Conexion& base, const std::string& folio, const std::string& cuarto, const char* fin) {
    base.Consulta(
        "INSERT INTO Reservacion_Detalle (Rs_Folio, Hb_Cve_Habitacion, Rsd_Fecha_Inicio, Rsd_Fecha_Fin) "
        "VALUES (?, ?, '2026-03-10', ?)",
        {folio, cuarto, fin});
  }
  static void Encabeza(autonomo::Conexion& base, const std::string& folio) {
    base.Consulta("INSERT INTO Reservacion (Rs_Folio) VALUES (?)", {folio});
  }

  std::shared_ptr<autonomo::Conexion> c = Abre();
};

// A transaction that does not see what others have committed since it began is refused all the same.
TEST_F(ChoquesDePostgres, NingunAislamientoVendeDosVeces) {
  for (const char* folio : {"1", "2"}) Encabeza(*c, folio);
  for (const char* nivel : {"REPEATABLE READ", "SERIALIZABLE"}) {
    const auto otra = Abre();
    otra->Directa(std::string("BEGIN ISOLATION LEVEL ") + nivel);
    EXPECT_EQ(Uno(*otra, "SELECT COUNT(*) FROM Reservacion_Detalle"), "0");
    Vende(*c, "1", nivel, "2026-03-12");
    const auto e = ErrorDe([&] { Vende(*otra, "2", nivel, "2026-03-12"); });
    EXPECT_EQ(e.Numero(), kRestriccion) << nivel;
    EXPECT_EQ(e.Descripcion(), "La habitación " + std::string(nivel) +
                                   " ya está reservada la noche del 10/03/2026 por la reservación 1");
    otra->RollbackTrans();
    c->Execute("DELETE FROM Reservacion_Detalle");
  }
}

// A guard that is off, changed or on another table guards nothing; and what it missed meanwhile is caught up with.
TEST_F(ChoquesDePostgres, UnaGuardaQueNoCuidaSePoneYConEllaSusNoches) {
  const auto revisa = [&] {
    autonomo::OpcionesConexion opciones;
    opciones.conexion = ruta;
    std::string texto;
    for (const autonomo::Hallazgo& h : autonomo::Revisa(opciones, reloj))
      texto += (h.mal ? "MAL " : "") + h.texto + "\n";
    return texto;
  };
  for (const char* folio : {"1", "2"}) Encabeza(*c, folio);
  EnPostgres(ruta, "INSERT INTO Habitacion (Hb_Cve_Habitacion) VALUES ('0302'), ('0303')");
  for (const char* mal :
       {"ALTER TABLE Reservacion_Detalle DISABLE TRIGGER USER", "DROP TRIGGER Sobreventa_Linea ON Reservacion_Detalle",
        "CREATE OR REPLACE TRIGGER Sobreventa_Linea AFTER UPDATE ON Reservacion_Detalle FOR EACH ROW "
        "EXECUTE FUNCTION sobreventa_linea()",
        "CREATE OR REPLACE FUNCTION sobreventa_linea() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END'"}) {
    Vende(*c, "1", "0302", "2026-03-12");
    EnPostgres(ruta, mal);
    EnPostgres(ruta, "UPDATE Reservacion_Detalle SET Hb_Cve_Habitacion = '0303'");
    EXPECT_NE(revisa().find("MAL A la base de datos le faltaban guardas"), std::string::npos) << mal;
    EXPECT_EQ(revisa().find("MAL"), std::string::npos) << mal << revisa();
    Vende(*c, "2", "0302", "2026-03-12");  // free
    EXPECT_EQ(ErrorDe([&] { Vende(*c, "2", "0303", "2026-03-12"); }).Numero(), kRestriccion) << mal;
    c->Execute("DELETE FROM Reservacion_Detalle");
  }
  // Nights whose lines went by a way that no guard sees.
  Vende(*c, "1", "0302", "2026-03-12");
  EnPostgres(ruta, "TRUNCATE Reservacion_Detalle");
  EXPECT_TRUE(Dice(ErrorDe([&] { Vende(*c, "2", "0302", "2026-03-11"); }), "por la reservación 1, que ya no la tiene"));
  EXPECT_NE(revisa().find("habitación 0302, del 10/03/2026 al 12/03/2026, reservación 1"), std::string::npos);
  EXPECT_EQ(revisa().find("MAL"), std::string::npos);
  Vende(*c, "2", "0302", "2026-03-11");
}

// Each holds the room that the other one wants: one is undone by the server and runs again.
TEST_F(ChoquesDePostgres, DosQueSeEsperanTerminanLosDos) {
  constexpr int kRondas = 5;
  std::barrier juntos(2);
  const auto programa = [&](int yo) {
    const auto mia = Abre();
    for (int ronda = 0; ronda < kRondas; ++ronda) {
      const std::string folio = std::to_string(100 * yo + ronda);
      const char* fin = "2026-03-11";
      try {
        mia->BeginTrans();
        Encabeza(*mia, folio);
        Vende(*mia, folio, "cuarto " + std::to_string(2 * ronda + yo), fin);
        juntos.arrive_and_wait();
        // Another night of the other's room.
        mia->Consulta(
            "INSERT INTO Reservacion_Detalle (Rs_Folio, Hb_Cve_Habitacion, Rsd_Fecha_Inicio, Rsd_Fecha_Fin) "
            "VALUES (?, ?, '2026-04-10', '2026-04-12')",
            {folio, "cuarto " + std::to_string(2 * ronda + 1 - yo)});
        mia->CommitTrans();
      } catch (const com::Error& e) {
        ADD_FAILURE() << e.Numero() << " " << e.Descripcion();
        if (mia->EnTransaccion()) mia->RollbackTrans();
      }
    }
  };
  std::thread a(programa, 0), b(programa, 1);
  a.join();
  b.join();
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM Reservacion_Detalle"), std::to_string(4 * kRondas));
  EXPECT_NE(EnPostgres(ruta, "SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"), "0");
}

// The one that is undone was checked against what the other has changed by then: its second run is checked anew.
TEST_F(ChoquesDePostgres, LaSegundaVueltaDeUnaVictimaSeRevisa) {
  Encabeza(*c, "77");
  Vende(*c, "77", "0101", "2026-03-12");
  Moneda(*c, "X");
  ado::TextoSQL carga;
  carga.Agrega(
      "SELECT Reservacion.*, Reservacion_Detalle.* FROM Reservacion INNER JOIN Reservacion_Detalle "
      "ON Reservacion_Detalle.Rs_Folio = Reservacion.Rs_Folio WHERE Reservacion.Rs_Folio = '?'",
      {"77"});
  c->Execute(carga);
  c->BeginTrans();
  EXPECT_EQ(c->CambioAjeno("77"), "");
  c->Consulta("UPDATE Reservacion SET Rs_Notas = ? WHERE Rs_Folio = ?", {"de A", "77"});
  // The other one never looks for a deadlock, so that it is not the victim.
  std::thread otra([&] {
    EnPostgres(ruta,
               "SET deadlock_timeout = '10min'; BEGIN; UPDATE Moneda SET Mn_Descripcion = 'B'; "
               "UPDATE Reservacion SET Rs_Notas = 'de B' WHERE Rs_Folio = '77'; COMMIT");
  });
  while (EnPostgres(ruta,
                    "SELECT COUNT(*) FROM pg_stat_activity "
                    "WHERE datname = current_database() AND wait_event_type = 'Lock'") == "0") {
  }
  const auto e = ErrorDe([&] { c->Execute("UPDATE Moneda SET Mn_Descripcion = 'A'"); });
  EXPECT_TRUE(e.Numero() == kOcupada && Dice(e, "La reservación 77 cambió") && Dice(e, "de B")) << e.Descripcion();
  otra.join();
  if (e.Numero() == 0) c->CommitTrans();
  if (c->EnTransaccion()) c->RollbackTrans();
  EXPECT_EQ(EnPostgres(ruta, "SELECT Rs_Notas || Mn_Descripcion FROM Reservacion, Moneda"), "de BB");
}

TEST_F(ChoquesDePostgres, UnTrabajoDeUnoALaVez) {
  EXPECT_TRUE(c->TomaTurno("importacion"));
  const auto otra = Abre();
  EXPECT_FALSE(otra->TomaTurno("importacion"));
  EXPECT_TRUE(otra->TomaTurno("correo"));
}

// --- whose database it is

TEST_F(PostgresPrueba, SoloSeAbreLaPropia) {
  EnPostgres(ruta, "CREATE TABLE nomina (sueldo int)");
  EXPECT_EQ(ErrorDe([&] { Abre(); }).Numero(), kAjena);
  EnPostgres(ruta, "DROP TABLE nomina");
  // The definition is made whole or not at all.
  EnPostgres(ruta, "CREATE TYPE rango_clave AS (a int)");
  EXPECT_EQ(ErrorDe([&] { Abre(); }).Numero(), kBaseDatos);
  EXPECT_EQ(EnPostgres(ruta, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
  EnPostgres(ruta, "DROP TYPE rango_clave");
  autonomo::OpcionesConexion opciones;
  opciones.conexion = ruta;
  opciones.crea = false;
  EXPECT_TRUE(Dice(ErrorDe([&] { autonomo::AbreConexion(opciones, reloj); }), "no hay ningún hotel"));
  EXPECT_EQ(EnPostgres(ruta, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
  Moneda(*Abre(), "a");
  EXPECT_EQ(Uno(*Abre(), "SELECT COUNT(*) FROM Moneda"), "1");
  EnPostgres(ruta, "DROP TRIGGER Sobreventa_Linea ON Reservacion_Detalle");
  const auto avisos = Abre()->TomaAvisos();
  ASSERT_EQ(avisos.size(), 1U);
  EXPECT_NE(avisos[0].find("(Sobreventa_Linea)"), std::string::npos) << avisos[0];
  EXPECT_TRUE(Abre()->TomaAvisos().empty());
  EnPostgres(ruta, "UPDATE Esquema_Version SET Ev_Version = Ev_Version + 1");
  const auto e = ErrorDe([&] { Abre(); });
  EXPECT_TRUE(e.Numero() == kAjena && Dice(e, "más nueva")) << e.Descripcion();
}

// One of the second version becomes what a new one is and keeps what it holds; what cannot be brought forward stays
// whole.
TEST_F(PostgresPrueba, UnaVersionAnteriorSePoneAlDia) {
  const auto definicion = [&] {
    return EnPostgres(ruta, R"(SELECT string_agg(x, E'\n' ORDER BY x COLLATE "C") FROM (
      SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || COALESCE(column_default, '') AS x
        FROM information_schema.columns WHERE table_schema = 'public'
      UNION ALL SELECT pg_get_functiondef(oid) FROM pg_proc WHERE pronamespace = 'public'::regnamespace
      UNION ALL SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal
      UNION ALL SELECT indexdef FROM pg_indexes WHERE schemaname = 'public') todo)");
  };
  Abre()->Execute("INSERT INTO Correo_Salida (Cs_Asunto) VALUES ('carta')");
  const std::string nueva = definicion();
  for (const char* sql :
       {"DROP TABLE Usuario CASCADE", "DROP OPERATOR !~@ (bpchar, bpchar)",
        "ALTER TABLE Correo_Salida DROP Cs_Usuario, DROP Cs_Adjunto, DROP Cs_Intentos", "DROP INDEX Correo_Salida_1",
        "ALTER FUNCTION vende RESET ALL", "DROP FUNCTION hay_sobreventa",
        "DROP TRIGGER Version_Reservacion ON Reservacion", "UPDATE Esquema_Version SET Ev_Version = 2",
        "GRANT ALL ON SCHEMA public TO conclave", "GRANT ALL ON ALL TABLES IN SCHEMA public TO conclave"})
    EnPostgres(ruta, sql);
  const std::string anterior = definicion();
  const auto e = ErrorDe([&] { AbreCon(Con("conclave@"), [](auto&) { return "secreta"; }); });
  EXPECT_TRUE(e.Numero() == kSoloLectura && Dice(e, "no se pudo poner al día")) << e.Descripcion();
  EXPECT_EQ(definicion(), anterior);
  EXPECT_TRUE(Abre()->TomaAvisos().empty());
  EXPECT_EQ(definicion(), nueva);
  EXPECT_EQ(EnPostgres(ruta, "SELECT Cs_Asunto || Cs_Usuario || Cs_Intentos FROM Correo_Salida"), "carta0");
  EXPECT_EQ(Abre()->Execute("SELECT 1 FROM Correo_Salida WHERE Cs_Asunto NOT LIKE 'c[e-i]%'")->RecordCount(), 1);
  EXPECT_EQ(EnPostgres(ruta, "SELECT MAX(Ev_Version) FROM Esquema_Version"), std::to_string(esquema::kVersion));
  // A card's code that is forgotten is no change of its reservation.
  EnPostgres(ruta, "INSERT INTO Reservacion_Datos_Tarjeta (Rs_Folio, Rdt_Codigo_Seguridad) VALUES ('1', 'x')");
  for (const char* cambio : {"Rdt_Codigo_Seguridad = ''", "Rdt_Banco = 'B'"})
    EnPostgres(ruta, std::string("UPDATE Reservacion_Datos_Tarjeta SET ") + cambio);
  EXPECT_EQ(EnPostgres(ruta, "SELECT Rv_Version FROM Reservacion_Version"), "2");
}

TEST_F(PostgresPrueba, LaVersionQueSeDiceEsLaDelServidorYLaDeLaBase) {
  const auto c = Abre();
  EnPostgres(ruta, "UPDATE Esquema_Version SET Ev_Version = 3");
  c->roles().Limita({.tarjetas = false, .administra = false});
  const std::string texto = autonomo::TextoVersionDe(*c, "reservas", ruta);
  const std::string suya = EnPostgres(ruta, "SELECT split_part(current_setting('server_version'), ' ', 1)");
  EXPECT_NE(texto.find("\nMotor: PostgreSQL " + suya + " (libpq "), std::string::npos) << texto;
  EXPECT_NE(texto.find("\nVersión del esquema: 3; la de este programa es la "), std::string::npos) << texto;
}

// The client library's words, each told in Spanish by what it means; the first words of several fit more than one.
TEST(ErroresPostgres, PorQueNoSeConectaSeDiceEnEspanol) {
  for (const auto& [mensaje, dicho] : std::vector<std::pair<const char*, const char*>>{
           {"connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: No such file or directory\n\tIs the server "
            "running locally and accepting connections on that socket?",
            "puede estar apagado"},
           {"FATAL:  permission denied for database \"h\"", "no tiene permiso para esa base"},
           {"FATAL:  database \"h\" is not currently accepting connections", "no admite conexiones ahora"},
           {"FATAL:  database \"h\" does not exist", "no existe en el servidor"},
           {"FATAL:  role \"ana\" is not permitted to log in", "no puede entrar"},
           {"FATAL:  too many connections for role \"ana\"", "no admite más conexiones"},
           {"root certificate file \"/nada.crt\" does not exist", "Falta en esta máquina"},
           {"server closed the connection unexpectedly", "cortó la conexión"},
           {"connection to server at \"10.0.0.1\" failed: Network is unreachable", "No hay red"},
           {"invalid port number: \"x\"", "no está bien escrita"},
           {"FATAL:  the database system is shutting down", "se está apagando"},
       }) {
    const std::string texto = autonomo::ErrorDeConexion(mensaje).Descripcion();
    EXPECT_NE(texto.find(dicho), std::string::npos) << mensaje << ": " << texto;
  }
}

TEST_F(PostgresPrueba, DosQueLaEstrenanALaVezLaHacenUnaVez) {
  std::barrier juntos(2);
  const auto estrena = [&] {
    juntos.arrive_and_wait();
    EXPECT_EQ(ErrorDe([&] { Abre(); }).Descripcion(), "(sin error)");
  };
  std::thread otro(estrena);
  estrena();
  otro.join();
  EXPECT_EQ(EnPostgres(ruta, "SELECT COUNT(*) FROM Esquema_Version"), "1");
}

// A changed table's plan is made anew, once: what the server cannot do is told.
TEST_F(PostgresPrueba, UnPlanViejoSeRehaceUnaVez) {
  const auto c = Abre();
  const char* todas = "SELECT * FROM Moneda";
  EXPECT_TRUE(c->Execute(todas)->Eof());
  EnPostgres(ruta, "ALTER TABLE Moneda ADD otra integer");
  EXPECT_EQ(c->Execute(todas)->Nombres().back(), "otra");
  EnPostgres(ruta,
             "CREATE FUNCTION nunca() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'nunca' USING ERRCODE = '0A000'; END$$");
  EnPostgres(ruta, "CREATE TRIGGER nunca BEFORE INSERT ON Moneda FOR EACH ROW EXECUTE FUNCTION nunca()");
  c->BeginTrans();
  for (int vez = 0; vez < 2; ++vez) EXPECT_TRUE(Dice(ErrorDe([&] { Moneda(*c, "a"); }), "nunca"));
  EXPECT_EQ(Uno(*c, "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'INSERT INTO Moneda%'"), "1");
  c->CommitTrans();
}

// --- address, password, encryption

TEST_F(PostgresPrueba, LaDireccionSeEntiendeONoSeAbre) {
  for (const char* direccion : {"host=servidor", "mysql://a@b/c", "postgresql://hotel:secreta@servidor/base",
                                "postgresql://servidor/base?password=secreta", "postgresql://a:secreta@b:x/c"}) {
    const auto e = ErrorDe([&] { AbreCon(direccion); });
    EXPECT_EQ(e.Numero(), kArgumento) << direccion;
    EXPECT_FALSE(Dice(e, "secreta")) << e.Descripcion();
  }
  EXPECT_TRUE(Dice(ErrorDe([&] { AbreCon("postgresql://hotel@/nada?host=/tmp/nada"); }),
                   "No se pudo conectar con el servidor de la base de datos: puede estar apagado"));
  const std::string otra = ruta.substr(0, ruta.find("@/") + 2) + "nada" + ruta.substr(ruta.find('?'));
  EXPECT_TRUE(Dice(ErrorDe([&] { AbreCon(otra); }), "La base de datos no existe en el servidor"));
}

TEST_F(PostgresPrueba, LaContrasenaSePideHastaQueEsBuena) {
  EnPostgres(ruta, "GRANT ALL ON SCHEMA public TO conclave");
  const std::string direccion = Con("conclave@");
  EXPECT_TRUE(Dice(ErrorDe([&] { AbreCon(direccion); }), "Falta la contraseña"));
  EXPECT_TRUE(Dice(ErrorDe([&] { AbreCon(direccion, [](auto&) { return std::nullopt; }); }), "Falta la contraseña"));
  std::vector<std::string> preguntas;
  const auto contesta = [&](const std::string& pregunta) -> std::optional<std::string> {
    preguntas.push_back(pregunta);
    return preguntas.size() == 1 ? "mala" : "secreta";
  };
  const auto con = AbreCon(direccion, contesta);
  ASSERT_EQ(preguntas.size(), 2U);
  EXPECT_EQ(preguntas[0].find("Contraseña de la base de datos de conclave"), 0U) << preguntas[0];
  EXPECT_EQ(preguntas[1].find("La contraseña no es correcta. "), 0U) << preguntas[1];
  // It is not asked for again when the connection is made anew.
  Desconecta();
  EXPECT_EQ(Uno(*con, "SELECT COUNT(*) FROM Moneda"), "0");
  EXPECT_EQ(preguntas.size(), 2U);
  setenv("PGPASSWORD", "mala", 1);
  EXPECT_TRUE(Dice(ErrorDe([&] { AbreCon(direccion); }), "La contraseña o el usuario"));
  setenv("PGPASSWORD", "secreta", 1);
  EXPECT_NO_THROW(AbreCon(direccion));
  unsetenv("PGPASSWORD");
}

TEST_F(PostgresPrueba, ConOtraMaquinaSeHablaCifrado) {
  const std::string delServidor = ruta.substr(ruta.rfind('=') + 1);
  const std::string lejos = Con("hotel@127.0.0.2"), sola = lejos.substr(0, lejos.find('&'));
  const std::string vigilada = sola + "&sslrootcert=" + delServidor + "/autoridad.crt";
  const std::string cifrada = "SELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid()";
  const auto ajusta = [&](const std::string& que) {
    EnPostgres(ruta, "ALTER SYSTEM SET " + que);
    EnPostgres(ruta, "SELECT pg_reload_conf()");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };
  EXPECT_EQ(Uno(*AbreCon(sola), cifrada), "true");
  EXPECT_EQ(Uno(*AbreCon(vigilada), cifrada), "true");
  // Where an authority is at hand the certificate must hold.
  ajusta("ssl_cert_file = '" + delServidor + "/servidor-1.crt'");
  const auto vencido = ErrorDe([&] { AbreCon(vigilada); });
  EXPECT_TRUE(Dice(vencido, "El certificado del servidor de la base de datos no vale: venció"))
      << vencido.Descripcion();
  ajusta("ssl = off");
  // By whatever words another machine is named; who says himself that he wants no encryption is listened to.
  const std::string base = ruta.substr(ruta.find("@/") + 2, ruta.find('?') - ruta.find("@/") - 2),
                    puerto = sola.substr(sola.find("port=")), servicios = (carpeta / "servicios").string();
  std::ofstream(servicios) << "[lejos]\nhost=127.0.0.2\nuser=hotel\n" + puerto + "\ndbname=" + base +
                                  "\n[claro]\nsslmode=disable\nhost=127.0.0.2\nuser=hotel\n" + puerto +
                                  "\ndbname=" + base + "\n";
  setenv("PGSERVICEFILE", servicios.c_str(), 1);
  struct Camino {
    const char *variable, *valor;
    std::string direccion;
    const char* dice = "no cifra la conexión";
  };
  for (const Camino& camino :
       {Camino{nullptr, nullptr, sola},
        {nullptr, nullptr, "postgresql:///?service=lejos"},
        {"PGSERVICE", "lejos", "postgresql://"},
        {nullptr, nullptr, "postgresql://hotel@localhost/" + base + "?hostaddr=127.0.0.2&" + puerto},
        {"PGHOSTADDR", "127.0.0.2", "postgresql://hotel@/" + base + "?" + puerto},
        {"PGHOST", "127.0.0.2", "postgresql://hotel@/" + base + "?" + puerto},
        {nullptr, nullptr, "postgresql:///?service=claro", "(sin error)"},
        {"PGSSLMODE", "disable", sola, "(sin error)"}}) {
    if (camino.variable != nullptr) setenv(camino.variable, camino.valor, 1);
    const auto e = ErrorDe([&] { AbreCon(camino.direccion); });
    EXPECT_TRUE(Dice(e, camino.dice)) << camino.direccion << ": " << e.Descripcion();
    if (camino.variable != nullptr) unsetenv(camino.variable);
  }
  unsetenv("PGSERVICEFILE");
  ajusta("ssl = on");
  ajusta("ssl_cert_file = '" + delServidor + "/servidor9.crt'");
  // Another name for the same server is not the one in its certificate.
  const auto ajeno = ErrorDe([&] {
    AbreCon("postgresql://hotel@otro" + sola.substr(sola.find('/', 13)) +
            "&sslmode=verify-full&hostaddr=127.0.0.2&sslrootcert=" + delServidor + "/autoridad.crt");
  });
  EXPECT_TRUE(Dice(ajeno, "es de otro servidor")) << ajeno.Descripcion();
}

}  // namespace
